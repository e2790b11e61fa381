import { Component, DOCUMENT, Inject, OnDestroy, OnInit } from '@angular/core';
import { DatePipe } from '@angular/common';
import { ActivatedRoute, ParamMap, Router } from '@angular/router';
import { Subscription, combineLatest } from 'rxjs';

import { FormEntry, Steps, VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';
import { StoredService } from '../../services/stored.service';
import { profileEntries } from '../vpn-connection/profile-entries';
import { ProxyMode, UserAuthentication } from '../vpn-connection/profile-requirements';
import { VpnType } from '../../vpn-type.enum';
import { EditedProfile, editedProfileOf } from './profile-record';
import { recordIdOf } from './record-id';

// The creation time in the framework's "medium" form (en-US: "Mar 5, 2024, 2:07:09 PM", local
// time), or none when the service sent nothing or a value the date pipe cannot read: such a value
// makes the pipe throw, which would leave the whole screen undrawn.
function createdTextOf(datePipe: DatePipe, record: VpnAccount | undefined): string | null {
  try {
    return datePipe.transform(record?.createdAt, 'medium');
  } catch {
    return null;
  }
}

type FieldValue = string | number | null | undefined;

@Component({
  selector: 'app-main-details',
  standalone: false,
  templateUrl: './main-details.component.html',
  styleUrl: './main-details.component.scss',
  providers: [DatePipe],
})
export class MainDetailsComponent implements OnInit, OnDestroy, EditedProfile {
  readonly IKEv2 = VpnType.IKEv2;
  readonly IPsec = VpnType.IPsec;
  readonly L2TP = VpnType.L2TP;
  readonly authNone = UserAuthentication.None;
  readonly authUsername = UserAuthentication.Username;
  readonly proxyManual = ProxyMode.Manual;
  readonly proxyAuto = ProxyMode.Auto;

  id = NaN;
  details: VpnAccount | undefined;
  /** The record's creation time as shown; set with the record, as it depends on nothing else. */
  createdAt: string | null = null;

  name: FieldValue = null;
  description: FieldValue = null;
  server: FieldValue = null;
  remoteId: FieldValue = null;
  localId: FieldValue = null;
  username: FieldValue = null;
  password: FieldValue = null;
  groupName: FieldValue = null;
  secret: FieldValue = null;
  proxyUrl: FieldValue = null;
  proxyServer: FieldValue = null;
  proxyPort: FieldValue = null;
  proxyUsername: FieldValue = null;
  proxyPassword: FieldValue = null;
  selected: FieldValue = VpnType.IKEv2;
  selectedUA: FieldValue = UserAuthentication.Username;
  selectedProxy: FieldValue = ProxyMode.Off;
  toggleRsaSecurlD = false;
  toggleSendAllTraffic = false;
  toggleProxyAu = false;
  selectedCountryCode: string | null | undefined = '';
  selectedCountryName: string | null | undefined = '';

  readonly vpnTypes4iOS;
  readonly userAuthentication4IKEv2;
  readonly proxyOptions;
  readonly countries;

  private subscription?: Subscription;

  constructor(
    private readonly route: ActivatedRoute,
    private readonly router: Router,
    private readonly dataService: DataService,
    storedService: StoredService,
    @Inject(DOCUMENT) private readonly document: Document,
    private readonly datePipe: DatePipe,
  ) {
    this.vpnTypes4iOS = storedService.vpnTypes4iOS;
    this.userAuthentication4IKEv2 = storedService.userAuthentication4IKEv2;
    this.proxyOptions = storedService.proxyOptions;
    this.countries = storedService.countries;
  }

  // The router keeps this screen when only the id changes (main-details/7 to main-details/8), so
  // a new id looks the record up again just as a new list does.
  ngOnInit(): void {
    this.subscription = combineLatest([
      this.route.paramMap,
      this.dataService.privateVpns,
    ]).subscribe(([params, vpns]) => this.findRecord(params, vpns));
  }

  ngOnDestroy(): void {
    this.subscription?.unsubscribe();
  }

  back(): void {
    this.router.navigate(['tabs']);
  }

  /** A full restart of the application from its start screen. */
  restart(): void {
    this.document.location.assign('/');
  }

  reload(): void {
    const here = this.stepRoute();
    this.dataService.vpnGroupByUserId(new Steps(here, here));
  }

  update(connect = false): void {
    const here = this.stepRoute();
    this.dataService.vpnUpdate(new Steps(here, here), this.entries(), this.id, connect);
  }

  changeCountry(event: Event): void {
    const select = event.target as HTMLSelectElement;
    const option = select.options[select.selectedIndex];
    this.selectedCountryCode = select.value.toLowerCase();
    this.selectedCountryName = option ? option.text : '';
  }

  /** Whether the drop-down's option stands for the country the record (or the user) chose. */
  isChosenCountry(cca2: string): boolean {
    return !!this.selectedCountryCode && cca2.toLowerCase() === this.selectedCountryCode;
  }

  get knowsChosenCountry(): boolean {
    return this.countries.some((c: { cca2: string }) => this.isChosenCountry(c.cca2));
  }

  entries(): FormEntry[] {
    return [
      ...profileEntries(this),
      { name: 'country_code', value: this.selectedCountryCode },
      { name: 'country', value: this.selectedCountryName },
    ];
  }

  private stepRoute(): string {
    return 'main-details/' + this.id;
  }

  private findRecord(params: ParamMap, vpns: VpnAccount[]): void {
    this.id = recordIdOf(params.get('id'));
    this.details = vpns.find((vpn) => vpn.id === this.id);
    this.createdAt = createdTextOf(this.datePipe, this.details);
    if (this.details) {
      Object.assign(this, editedProfileOf(this.details));
    }
  }
}
