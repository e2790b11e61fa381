import { DestroyRef, Injectable, NgZone, inject } from '@angular/core';
import { Router } from '@angular/router';
import { MatDialog } from '@angular/material/dialog';
import { Overlay, OverlayRef } from '@angular/cdk/overlay';
import { ComponentPortal } from '@angular/cdk/portal';
import { BehaviorSubject, Observable, ReplaySubject } from 'rxjs';

import { AppSettings } from '../app.config';
import { copyAccountCredentials } from '../classes/account-credentials';
import { ApiReply } from '../classes/api-reply';
import { DialogData, GlobalLoaderDialogData } from '../classes/dialog-data';
import { FormEntry } from '../classes/form-entry';
import { Steps } from '../classes/steps';
import { User } from '../classes/user';
import { VpnAccount } from '../classes/vpn-account';
import { DialogComponent } from '../components/dialog/dialog.component';
import { GlobalLoaderDialogComponent } from '../components/global-loader-dialog/global-loader-dialog.component';
import { OverlayComponent } from '../components/overlay/overlay.component';
import { TransPipe } from '../trans.pipe';
import { ApihostService, isFailedCall } from './apihost.service';
import { PluginCallback, pluginExec } from './plugin-bridge';
import { replyOf } from './reply-of';

// Follow-up operations a confirmation may name; each takes the confirmed record.
export type ConfirmedOperation =
  | 'sendConnectionStatus'
  | 'chooseDefaultConnection'
  | 'deletePrivateConnection'
  | 'dissconnectVpn';

export const CONNECTED_FLAG_KEY = 'isConnected';
export const CONNECTED_VPN_ID_KEY = 'connectedVpnId';
export const CONNECTION_EVENT = 'isConnectedEvent';

// Requests a screen may fire again while the first is still out (the spinner has no backdrop);
// a repeat is ignored until the reply has been handled.
export type SingleFlightRequest = 'userToken' | 'vpnDefaultId' | 'vpnStore' | 'vpnUpdate';

interface ConfirmationAnswers {
  onAdd?: Observable<string>;
}

// Application-wide session and VPN state. Every operation returns at once; results arrive
// through the observables below. The host is reached only through the adapter's plugin-style
// `cordova.exec`. Nothing here writes tokens, passwords or whole records to the console.
@Injectable({ providedIn: 'root' })
export class DataService {
  private readonly apihost = inject(ApihostService);
  private readonly router = inject(Router);
  private readonly dialog = inject(MatDialog);
  private readonly zone = inject(NgZone);
  private readonly transPipe = inject(TransPipe);
  private readonly overlay = inject(Overlay);
  private readonly destroyRef = inject(DestroyRef);
  private connectionListening = false;

  readonly privateGroupId = 1;
  readonly freeGroupId = 2;
  readonly privateBoughtGroupId = 4;
  privateVpnsArray: VpnAccount[] = [];

  readonly loginSource = new BehaviorSubject<User | null>(null);
  readonly login = this.loginSource.asObservable();
  readonly vpnsSource = new BehaviorSubject<VpnAccount[]>([]);
  readonly vpns = this.vpnsSource.asObservable();
  readonly privateVpnsSource = new BehaviorSubject<VpnAccount[]>([]);
  readonly privateVpns = this.privateVpnsSource.asObservable();
  readonly freeVpnsSource = new BehaviorSubject<VpnAccount[]>([]);
  readonly freeVpns = this.freeVpnsSource.asObservable();
  // A screen created later starts from the latest value published, and nothing before a first
  // one; the history before it is of no use to it and would only grow.
  readonly loadingAnimationSource = new ReplaySubject<boolean>(1);
  readonly loadingAnimation = this.loadingAnimationSource.asObservable();
  readonly navigationTabSelectedSource = new ReplaySubject<number>(1);
  readonly navigationTabSelected = this.navigationTabSelectedSource.asObservable();
  readonly connectedVpnIdSource = new ReplaySubject<number>(1);
  readonly connectedVpnId = this.connectedVpnIdSource.asObservable();
  readonly isConnectedSource = new ReplaySubject<boolean>(1);
  readonly isConnected = this.isConnectedSource.asObservable();

  private readonly requestsInFlight = new Set<SingleFlightRequest>();

  private readonly loadingOverlayRef: OverlayRef = this.overlay.create({
    minWidth: '100vw',
    minHeight: '100vh',
  });

  // ---- service API operations -------------------------------------------------------------

  userToken(step: Steps, email: string, password: string): void {
    if (!this.beginRequest('userToken')) return;
    this.apihost
      .observableUserToken(email, password)
      .subscribe((reply) => this.handleSignInReply(step, reply));
  }

  appleUserToken(
    step: Steps,
    appleUserId: string,
    appleEmail: string,
    appleIdentityToken: string,
    appleAuthorizationCode: string,
  ): void {
    this.loadingAnimationSource.next(true);
    this.apihost
      .observableAppleUserToken(appleUserId, appleEmail, appleIdentityToken, appleAuthorizationCode)
      .subscribe((reply) => this.handleSignInReply(step, reply));
  }

  validateToken(step: Steps, token: string): void {
    this.loadingAnimationSource.next(true);
    this.apihost.observableValidateToken(token).subscribe((raw) => {
      this.loadingAnimationSource.next(false);
      const reply = replyOf(raw);
      if (reply.completed && reply.user) {
        this.loginSource.next(reply.user);
        if (reply.user.accessToken === token) {
          AppSettings.API_TOKEN = token;
          this.navigateInZone(step.nextComponent);
        }
      } else {
        this.navigateInZone(step.errorComponent);
      }
    });
  }

  vpnGroupByUserId(step: Steps): void {
    void step;
    this.loadingAnimationSource.next(true);
    this.apihost.observableGroupByUserId().subscribe((raw) => {
      this.loadingAnimationSource.next(false);
      const reply = replyOf(raw);
      // The list goes out before the user, so the Main card finds the default server in the
      // list it already holds when the user arrives. An empty list publishes nothing.
      if (Array.isArray(reply.vpns) && reply.vpns.length > 0) {
        this.vpnsSource.next(reply.vpns);
        this.loginSource.next(reply.user ?? null);
        this.sortVpnsSources(reply.vpns);
      }
    });
  }

  vpnDefaultId(step: Steps, id: number): void {
    void step;
    if (!this.beginRequest('vpnDefaultId')) return;
    this.apihost.observableVpnDefaultId(id).subscribe((raw) => {
      this.endRequest('vpnDefaultId');
      const reply = replyOf(raw);
      if (reply.completed && reply.user) {
        this.loginSource.next(reply.user);
      }
    });
  }

  vpnStore(step: Steps, list: FormEntry[], connect = false): void {
    void step;
    if (!this.beginRequest('vpnStore')) return;
    this.apihost.observableVpnStore(list).subscribe((raw) => {
      this.endRequest('vpnStore');
      const reply = replyOf(raw);
      if (reply.completed && connect) {
        this.sortVpnsSources(reply.vpns ?? []);
        if (this.privateVpnsArray.length > 0) {
          this.changeVpn(this.privateVpnsArray[this.privateVpnsArray.length - 1]);
        }
      }
    });
  }

  vpnUpdate(step: Steps, list: FormEntry[], id: number, connect = false): void {
    void step;
    if (!this.beginRequest('vpnUpdate')) return;
    this.apihost.observableVpnUpdate(list, id).subscribe((raw) => {
      this.endRequest('vpnUpdate');
      const reply = replyOf(raw);
      if (reply.completed && connect) {
        this.sortVpnsSources(reply.vpns ?? []);
        const updated = this.privateVpnsArray.find((vpn) => vpn.id === id);
        if (updated) this.changeVpn(updated);
      }
    });
  }

  vpnDelete(step: Steps, id: number): void {
    void step;
    this.loadingAnimationSource.next(true);
    this.apihost.observableVpnDelete(id).subscribe((raw) => {
      this.loadingAnimationSource.next(false);
      const reply = replyOf(raw);
      if (reply.completed) {
        if (Array.isArray(reply.vpns) && reply.vpns.length > 0) {
          this.vpnsSource.next(reply.vpns);
          this.sortVpnsSources(reply.vpns);
        }
        this.dissconnectVpn();
      }
    });
  }

  isRequestInFlight(request: SingleFlightRequest): boolean {
    return this.requestsInFlight.has(request);
  }

  sortVpnsSources(vpns: VpnAccount[]): void {
    const list = Array.isArray(vpns) ? vpns : [];
    this.privateVpnsArray = list.filter(
      (vpn) => vpn.groupId === this.privateGroupId || vpn.groupId === this.privateBoughtGroupId,
    );
    this.privateVpnsSource.next(this.privateVpnsArray);
    this.freeVpnsSource.next(list.filter((vpn) => vpn.groupId === this.freeGroupId));
  }

  // ---- host operations through the adapter ------------------------------------------------

  // The connect runs outside the zone: its outcome arrives as a window event, and the screens
  // that show the connection state redraw themselves.
  changeVpn(vpn: VpnAccount): void {
    const request = JSON.stringify(vpn);
    this.zone.runOutsideAngular(() =>
      pluginExec(
        (reply) => console.log('VPN changed', reply),
        (failure) => console.error(failure),
        'changeVpn',
        ['1', request, 'vpnArg2'],
      ),
    );
    this.connectedVpnIdSource.next(vpn.id);
  }

  dissconnectVpn(): void {
    pluginExec(ignore, ignore, 'disconnectVpn', 1);
  }

  openSafari(url: string): void {
    pluginExec(ignore, ignore, 'openSafari', [url]);
  }

  // Every call seeds the stored flag; the first also starts listening for the connection event,
  // once for the service's life, so each event is published once however often it is called.
  isConnectedInitEventListener(): void {
    this.isConnectedSource.next(localStorage.getItem(CONNECTED_FLAG_KEY) === 'true');
    if (this.connectionListening) return;
    this.connectionListening = true;
    const listener = (event: Event) => {
      const detail = (event as CustomEvent<{ isConnected?: unknown } | null>).detail;
      const value = detail?.isConnected;
      this.isConnectedSource.next(value === true || value === 'true');
    };
    this.zone.runOutsideAngular(() => window.addEventListener(CONNECTION_EVENT, listener));
    this.destroyRef.onDestroy(() => window.removeEventListener(CONNECTION_EVENT, listener));
  }

  connectedVpnIdInit(): void {
    const id = parseInt(sessionStorage.getItem(CONNECTED_VPN_ID_KEY) ?? '', 10);
    if (id > 0) this.connectedVpnIdSource.next(id);
  }

  // ---- confirmations the screens ask for --------------------------------------------------

  // The confirmed connect takes the account's credentials only now, after "Yes".
  sendConnectionStatus(vpn: VpnAccount): void {
    copyAccountCredentials(vpn, this.loginSource.value);
    this.changeVpn(vpn);
  }

  chooseDefaultConnection(vpn: VpnAccount): void {
    this.vpnDefaultId(new Steps('tabs'), vpn.id);
  }

  deletePrivateConnection(vpn: VpnAccount): void {
    this.vpnDelete(new Steps('tabs'), vpn.id);
  }

  showDialogAreYouSure(
    type: number,
    title: string,
    message: string,
    vpnName: string,
    vpn: VpnAccount,
    callback?: ConfirmedOperation | null,
  ): void {
    const data: GlobalLoaderDialogData = { title, message, vpnName, type };
    const ref = this.dialog.open(GlobalLoaderDialogComponent, {
      disableClose: false,
      data,
      panelClass: 'ios-dialog-panel',
      backdropClass: 'ios-dialog-backdrop',
    });
    const answers = (ref.componentInstance as unknown as ConfirmationAnswers).onAdd;
    const subscription = answers?.subscribe((answer) => {
      if (answer === 'Yes') {
        this.dialog.closeAll();
        if (callback) this.runConfirmed(callback, vpn);
      } else if (answer === 'No') {
        this.dialog.closeAll();
      }
    });
    ref.afterClosed().subscribe(() => subscription?.unsubscribe());
  }

  dialogShow(type: number, title: string, message: string): void {
    const data: DialogData = { type, title, message };
    const ref = this.dialog.open(DialogComponent, { data });
    ref.afterClosed().subscribe((value) => console.log('Dialog closed:', value));
  }

  // ---- session ------------------------------------------------------------------------------

  userLogout(): void {
    this.dissconnectVpn();
    localStorage.removeItem('API_TOKEN');
    localStorage.removeItem('autologin_token');
    localStorage.setItem(CONNECTED_FLAG_KEY, 'false');
    sessionStorage.removeItem(CONNECTED_VPN_ID_KEY);
    AppSettings.API_TOKEN = '';
    // The records hold the account's credentials once connected; none outlives the session.
    this.vpnsSource.next([]);
    this.sortVpnsSources([]);
    this.loginSource.next(null);
    console.log('SecureStorage is not available; local session was cleared.');
  }

  navigateTabIndex(index: number): void {
    this.navigationTabSelectedSource.next(index);
  }

  openLoadingOverlay(): void {
    if (!this.loadingOverlayRef.hasAttached()) {
      this.loadingOverlayRef.attach(new ComponentPortal(OverlayComponent));
    }
  }

  closeLoadingOverlay(): void {
    if (this.loadingOverlayRef.hasAttached()) this.loadingOverlayRef.detach();
  }

  // ---- internals ----------------------------------------------------------------------------

  // Starts `request` with the spinner showing, unless it is already running; endRequest ends both.
  private beginRequest(request: SingleFlightRequest): boolean {
    if (this.requestsInFlight.has(request)) return false;
    this.requestsInFlight.add(request);
    this.loadingAnimationSource.next(true);
    return true;
  }

  private endRequest(request: SingleFlightRequest): void {
    this.requestsInFlight.delete(request);
    this.loadingAnimationSource.next(false);
  }

  // A completed reply without a user record is treated as a refused sign-in: navigating to the
  // tabs without a user would leave every signed-in screen without an account. A call that got
  // no reply (no network, a server error) has already shown the connection-problem box; saying
  // the credentials are wrong would blame the user for it.
  private handleSignInReply(step: Steps, raw: unknown): void {
    this.endRequest('userToken');
    if (isFailedCall(raw)) return;
    const reply = replyOf(raw);
    const user = reply.user;
    if (reply.completed && user && typeof user === 'object') {
      this.loginSource.next(user);
      AppSettings.API_TOKEN = user.accessToken ?? '';
      this.navigateInZone(step?.nextComponent ?? null);
      return;
    }
    this.zone.run(() =>
      this.dialogShow(
        1,
        this.transPipe.transform('account.sorry'),
        this.transPipe.transform('account.wrong_credentials'),
      ),
    );
  }

  private navigateInZone(route: string | null): void {
    if (!route) return;
    this.zone.run(() => {
      this.router.navigate([route]).catch((error) => console.error('navigation failed', error));
    });
  }

  private runConfirmed(callback: ConfirmedOperation, vpn: VpnAccount): void {
    const operations: Record<ConfirmedOperation, (record: VpnAccount) => void> = {
      sendConnectionStatus: (record) => this.sendConnectionStatus(record),
      chooseDefaultConnection: (record) => this.chooseDefaultConnection(record),
      deletePrivateConnection: (record) => this.deletePrivateConnection(record),
      dissconnectVpn: () => this.dissconnectVpn(),
    };
    const operation = operations[callback];
    if (operation) operation(vpn);
    else console.error('unknown confirmation follow-up', callback);
  }
}

const ignore: PluginCallback = () => undefined;
