import { ChangeDetectorRef, Component, OnDestroy, OnInit, inject } from '@angular/core';
import { Subscription } from 'rxjs';

import { User } from '../../classes/user';
import { VpnAccount } from '../../classes/vpn-account';
import { ConfirmedOperation, DataService } from '../../services/data.service';

const CONFIRMATION = 2;

// The service's server list. Every action asks a yes/no question first; on "Yes" the state
// service runs the operation named here with the row's record.
@Component({
  selector: 'app-free',
  standalone: false,
  templateUrl: './free.component.html',
  styleUrl: './free.component.scss',
})
export class FreeComponent implements OnInit, OnDestroy {
  private readonly dataService = inject(DataService);
  private readonly changeDetector = inject(ChangeDetectorRef);
  private readonly subscriptions = new Subscription();
  private viewLive = false;

  freeVpnAccounts: VpnAccount[] = [];
  // The user-defined profiles and every record of the account's last list, so that a connection
  // made to a server outside this list can be named here. A profile created or updated since
  // that list came is only in the private list.
  private privateVpnAccounts: VpnAccount[] = [];
  private allVpnAccounts: VpnAccount[] = [];
  user: User | null = null;
  connectedVpnId?: number;
  isConnected = false;

  ngOnInit(): void {
    this.subscriptions.add(
      this.dataService.freeVpns.subscribe((vpns) => (this.freeVpnAccounts = vpns)),
    );
    this.subscriptions.add(
      this.dataService.privateVpns.subscribe((vpns) => (this.privateVpnAccounts = vpns)),
    );
    this.subscriptions.add(this.dataService.vpns.subscribe((vpns) => (this.allVpnAccounts = vpns)));
    this.subscriptions.add(this.dataService.login.subscribe((user) => (this.user = user)));
    // Connection values arrive outside the framework's change detection: redraw here.
    this.subscriptions.add(
      this.dataService.connectedVpnId.subscribe((id) => {
        if (!(id > 0)) return;
        this.connectedVpnId = id;
        sessionStorage.setItem('connectedVpnId', String(id));
        this.redraw();
      }),
    );
    this.subscriptions.add(
      this.dataService.isConnected.subscribe((connected) => {
        this.isConnected = connected;
        this.redraw();
      }),
    );
    this.viewLive = true;
  }

  ngOnDestroy(): void {
    this.viewLive = false;
    this.subscriptions.unsubscribe();
  }

  isConnectedRow(vpn: VpnAccount): boolean {
    return this.isConnected && vpn.id === this.connectedVpnId;
  }

  isDefaultRow(vpn: VpnAccount): boolean {
    return !!this.user && this.user.vpnId === vpn.id;
  }

  details(id: number): void {
    const vpn = this.freeVpnAccounts.find((record) => record.id === id);
    if (vpn) this.default(vpn);
  }

  connect(vpn: VpnAccount): void {
    if (this.isConnected) {
      // Whatever row was clicked, "Yes" only ends the connection that is up, so the question
      // names that one: the record last asked to connect, or else the default server that the
      // Main card shows as connected (a connection from an earlier run of the app, whose page
      // never asked for it), and the row only when neither is known.
      const named = this.recordWithId(this.connectedVpnId) ?? this.recordWithId(this.user?.vpnId);
      this.ask(named ?? vpn, 'are_you_sure', 'dissconnectVpn');
      return;
    }
    // The account's credentials go into the record only on "Yes" (`sendConnectionStatus`).
    this.ask(vpn, 'are_you_sure', 'sendConnectionStatus');
  }

  default(vpn: VpnAccount): void {
    // The spinner leaves the page clickable; a second choice while the first is being sent would
    // only close that spinner and be dropped.
    if (this.dataService.isRequestInFlight('vpnDefaultId')) return;
    this.ask(vpn, 'are_you_sure_default', 'chooseDefaultConnection');
  }

  // The record with this id, wherever the account's lists hold it.
  private recordWithId(id: number | undefined): VpnAccount | undefined {
    if (id === undefined) return undefined;
    return [...this.freeVpnAccounts, ...this.privateVpnAccounts, ...this.allVpnAccounts].find(
      (record) => record.id === id,
    );
  }

  private ask(vpn: VpnAccount, messageKey: string, callback: ConfirmedOperation): void {
    this.dataService.showDialogAreYouSure(
      CONFIRMATION,
      'question',
      messageKey,
      vpn.name ?? '',
      vpn,
      callback,
    );
  }

  private redraw(): void {
    if (this.viewLive) this.changeDetector.detectChanges();
  }
}
