import { ChangeDetectorRef, Component, OnDestroy, OnInit, inject } from '@angular/core';
import { MatDialog } from '@angular/material/dialog';
import { Router } from '@angular/router';
import { Observable, Subscription } from 'rxjs';

import { AppSettings } from '../../app.config';
import { copyAccountCredentials } from '../../classes/account-credentials';
import { Steps } from '../../classes/steps';
import { User } from '../../classes/user';
import { VpnAccount } from '../../classes/vpn-account';
import { DataService } from '../../services/data.service';
import { DialogBoughtAlreadyComponent } from '../dialog-bought-already/dialog-bought-already.component';
import { supportMailAddress } from './support-mail';

const PRIVATE_BOUGHT_GROUP = 4;

// The Main tab: one card for the account's default server that connects or disconnects at a
// click, and the support mail link.
@Component({
  selector: 'app-main',
  standalone: false,
  templateUrl: './main.component.html',
  styleUrl: './main.component.scss',
})
export class MainComponent implements OnInit, OnDestroy {
  private readonly dataService = inject(DataService);
  private readonly changeDetector = inject(ChangeDetectorRef);
  private readonly dialog = inject(MatDialog);
  private readonly router = inject(Router);
  private readonly subscriptions = new Subscription();
  private viewLive = false;

  isConnecting = false;
  isConnected = false;
  mainVpn: VpnAccount = new VpnAccount();
  user: User | null = null;
  vpns: VpnAccount[] = [];
  connectedVpnId = 0;

  ngOnInit(): void {
    this.isConnecting = false;
    this.mainVpn = new VpnAccount();
    this.dataService.isConnectedInitEventListener();
    this.dataService.connectedVpnIdInit();

    this.subscriptions.add(this.dataService.vpns.subscribe((vpns) => (this.vpns = vpns)));
    this.subscriptions.add(
      this.dataService.login.subscribe((user) => {
        this.user = user;
        if (!user) return;
        const found = this.vpns.find((vpn) => vpn.id === user.vpnId);
        if (found) this.mainVpn = found;
      }),
    );
    // Connection values arrive outside the framework's change detection, so these two redraw
    // the card themselves.
    this.subscriptions.add(
      this.dataService.connectedVpnId.subscribe((id) => {
        this.connectedVpnId = id;
        sessionStorage.setItem('connectedVpnId', String(id));
        this.redraw();
      }),
    );
    this.subscriptions.add(
      this.dataService.isConnected.subscribe((connected) => {
        this.isConnected = connected;
        this.isConnecting = false;
        this.redraw();
      }),
    );
    this.viewLive = true;

    this.dataService.vpnGroupByUserId(new Steps('tabs', 'tabs'));
  }

  ngOnDestroy(): void {
    this.viewLive = false;
    this.subscriptions.unsubscribe();
  }

  connect(vpn: VpnAccount): void {
    if (this.isConnecting) return;
    if (this.isConnected) {
      this.isConnecting = true;
      this.dataService.dissconnectVpn();
      return;
    }
    copyAccountCredentials(vpn, this.user);
    this.isConnecting = true;
    this.dataService.changeVpn(vpn);
  }

  contactSupportOpenSafari(): void {
    this.dataService.openSafari(
      supportMailAddress({
        supportEmail: AppSettings.SUPPORT_EMAIL,
        userEmail: this.user?.email,
        appVersion: AppSettings.APP_VERSION,
        platform: AppSettings.PLATFORM,
        now: new Date(),
      }),
    );
  }

  // Operations that no element of this screen invokes; kept for the profile screens' flows.
  addNewVpnConnection(): void {
    this.router.navigate(['vpn-connection']);
  }

  details(vpn: VpnAccount): void {
    if (vpn.groupId === PRIVATE_BOUGHT_GROUP) {
      const ref = this.dialog.open(DialogBoughtAlreadyComponent, { data: vpn });
      const answers = (ref.componentInstance as { onAdd?: Observable<string> }).onAdd;
      answers?.subscribe((answer: string) => {
        if (answer === 'Yes' || answer === 'No') this.dialog.closeAll();
      });
      return;
    }
    this.router.navigate(['main-details/' + vpn.id]);
  }

  // The make-default request sends only the id, so nothing is copied into the record.
  default(vpn: VpnAccount): void {
    this.dataService.showDialogAreYouSure(
      2,
      'question',
      'are_you_sure_default',
      vpn.name ?? '',
      vpn,
      'chooseDefaultConnection',
    );
  }

  delete(vpn: VpnAccount): void {
    this.dataService.showDialogAreYouSure(
      2,
      'question',
      'are_you_sure_delete',
      vpn.name ?? '',
      vpn,
      'deletePrivateConnection',
    );
  }

  reload(): void {
    this.router.navigate(['cordova']);
  }

  // Values replayed while the card is being created are drawn by the first regular pass.
  private redraw(): void {
    if (this.viewLive) this.changeDetector.detectChanges();
  }
}
