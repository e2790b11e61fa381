import { Injectable, inject } from '@angular/core';
import { HttpClient, HttpHeaders } from '@angular/common/http';
import { Observable, of } from 'rxjs';
import { catchError } from 'rxjs/operators';

import { appConfigPath, AppSettings } from '../app.config';
import { ApiReply } from '../classes/api-reply';
import { FormEntry } from '../classes/form-entry';

export const CONNECTION_PROBLEM_TEXT =
  'Connection problem detected. This may be caused by an internet issue or an expired login ' +
  'session. Please restart the app. If the problem continues, log out and sign in again.';

// What a failed call yields in place of a reply: an empty array, like any body without
// `completed`, `user` or `vpns`, but one object, so a caller can tell a call that never got a
// reply from a reply that refuses.
export const FAILED_CALL_RESULT: readonly never[] = Object.freeze([]);

export function isFailedCall(reply: unknown): boolean {
  return reply === FAILED_CALL_RESULT;
}

// Client of the service API. It never judges a reply: DataService does, by `completed` and the
// members present. Every failure ends in handleError, which yields an empty array.
@Injectable({ providedIn: 'root' })
export class ApihostService {
  private readonly http = inject(HttpClient);
  readonly Url: string = appConfigPath('api-path');

  observableUserToken(email: string, password: string): Observable<ApiReply> {
    const headers = this.addExtraHeaders(new HttpHeaders(), 'UUID', AppSettings.UUID);
    const form = new FormData();
    form.append('email', email ?? '');
    form.append('password', password ?? '');
    return this.post('observableUserToken', 'api/v1/user/token', form, headers);
  }

  observableGroupByUserId(): Observable<ApiReply> {
    const headers = this.withUuid(this.withAuthorization(new HttpHeaders()));
    return this.http
      .get<ApiReply>(this.Url + 'api/v1/vpn/groupbyuserid', { headers })
      .pipe(catchError(this.handleError<ApiReply>('observableGroupByUserId', FAILED_CALL_RESULT)));
  }

  observableVpnDefaultId(id: number): Observable<ApiReply> {
    const headers = this.withUuid(this.withAuthorization(new HttpHeaders()));
    const form = new FormData();
    form.append('vpn_id', String(id));
    return this.post('observableVpnDefaultId', 'api/v1/user/default-vpn', form, headers);
  }

  observableVpnStore(list: FormEntry[]): Observable<ApiReply> {
    const headers = this.withUuid(this.withAuthorization(new HttpHeaders()));
    return this.post('observableVpnStore', 'api/v1/vpn/store', this.profileForm(list), headers);
  }

  // The service's update endpoint is the one call sent without the device id.
  observableVpnUpdate(list: FormEntry[], id: number): Observable<ApiReply> {
    const headers = this.withAuthorization(new HttpHeaders());
    return this.post('observableVpnUpdate', `api/v1/vpn/update/${id}`, this.profileForm(list), headers);
  }

  observableVpnDelete(id: number): Observable<ApiReply> {
    const headers = this.withUuid(this.withAuthorization(new HttpHeaders()));
    const form = new FormData();
    form.append('id', String(id));
    return this.post('observableVpnDelete', 'api/v1/vpn/delete', form, headers);
  }

  // Mobile sign-in paths; nothing on the desktop calls them, but the API keeps them.
  observableValidateToken(token: string): Observable<ApiReply> {
    let headers = this.addExtraHeaders(new HttpHeaders(), 'UUID', AppSettings.UUID);
    headers = this.addExtraHeaders(headers, 'Authorization', 'Bearer ' + token);
    return this.post('observableValidateToken', 'api/v1/user/validate-token', new FormData(), headers);
  }

  observableAppleUserToken(
    appleUserId: string,
    appleEmail: string,
    appleIdentityToken: string,
    appleAuthorizationCode: string,
  ): Observable<ApiReply> {
    const headers = this.addExtraHeaders(new HttpHeaders(), 'UUID', AppSettings.UUID);
    const form = new FormData();
    form.append('appleUserId', appleUserId ?? '');
    form.append('appleEmail', appleEmail ?? '');
    form.append('appleIdentityToken', appleIdentityToken ?? '');
    form.append('appleAuthorizationCode', appleAuthorizationCode ?? '');
    return this.post('observableAppleUserToken', 'api/v1/user/apple-token', form, headers);
  }

  addExtraHeaders(headers: HttpHeaders, name: string, value: string): HttpHeaders {
    return headers.append(name, value);
  }

  // One handler for every call: offer a restart, then hand the caller the empty result. The
  // failure itself is neither shown nor logged.
  handleError<T>(operation: string, result: unknown): (error: unknown) => Observable<T> {
    void operation;
    return () => {
      if (window.confirm(CONNECTION_PROBLEM_TEXT)) {
        this.restartApp();
      }
      return of(result as T);
    };
  }

  // A fresh load from the origin's root starts again at the start screen and drops everything
  // held in memory, the token included.
  restartApp(): void {
    window.location.href = '/';
  }

  private post(operation: string, path: string, form: FormData, headers: HttpHeaders): Observable<ApiReply> {
    return this.http
      .post<ApiReply>(this.Url + path, form, { headers })
      .pipe(catchError(this.handleError<ApiReply>(operation, FAILED_CALL_RESULT)));
  }

  private withAuthorization(headers: HttpHeaders): HttpHeaders {
    return this.addExtraHeaders(headers, 'Authorization', 'Bearer ' + AppSettings.API_TOKEN);
  }

  private withUuid(headers: HttpHeaders): HttpHeaders {
    return this.addExtraHeaders(headers, 'UUID', AppSettings.UUID);
  }

  // Empty texts, "null" and missing values are left out; everything else goes as its text, so a
  // flag 0 is sent as "0".
  private profileForm(list: FormEntry[]): FormData {
    const form = new FormData();
    for (const entry of list ?? []) {
      const value = entry.value;
      if (value === null || value === undefined || value === '' || value === 'null') continue;
      form.append(entry.name, String(value));
    }
    return form;
  }
}
