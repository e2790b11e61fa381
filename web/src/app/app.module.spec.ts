import { HashLocationStrategy, LocationStrategy } from '@angular/common';
import { HttpTestingController, provideHttpClientTesting } from '@angular/common/http/testing';
import { TestBed } from '@angular/core/testing';
import { FullscreenOverlayContainer, OverlayContainer } from '@angular/cdk/overlay';
import { MAT_DIALOG_DEFAULT_OPTIONS, MatDialogConfig } from '@angular/material/dialog';
import { Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';

import { AppComponent } from './app.component';
import { AppModule } from './app.module';
import { CordovaComponent } from './components/cordova/cordova.component';
import { FreeComponent } from './components/free/free.component';
import { LoginComponent } from './components/login/login.component';
import { TabsComponent } from './components/tabs/tabs.component';
import { VpnConnectionComponent } from './components/vpn-connection/vpn-connection.component';
import { DataService } from './services/data.service';
import { TransPipe } from './trans.pipe';

describe('AppModule', () => {
  beforeEach(() => {
    // No request leaves the test: the Main card's list request goes to the testing backend.
    TestBed.configureTestingModule({ imports: [AppModule], providers: [provideHttpClientTesting()] });
  });

  it('provides hash routing, full-screen overlays, dialogs without backdrop and the trans pipe', () => {
    expect(TestBed.inject(LocationStrategy)).toBeInstanceOf(HashLocationStrategy);
    expect(TestBed.inject(OverlayContainer)).toBeInstanceOf(FullscreenOverlayContainer);
    const defaults = TestBed.inject(MAT_DIALOG_DEFAULT_OPTIONS) as MatDialogConfig;
    expect(defaults.hasBackdrop).toBe(false);
    // The framework's other defaults stay in place.
    expect(defaults.autoFocus).toBe(new MatDialogConfig().autoFocus);
    expect(TestBed.inject(TransPipe).transform('yes')).toBe('Yes');
  });

  describe('routes', () => {
    const signedIn = { email: 'me@vpnnimo.test', passwordText: 'pw', accessToken: 't', vpnId: 1 };
    // Without a session (a reload drops it) the signed-in screens start over at the start screen.
    const cases = [
      { url: '', session: false, component: CordovaComponent, path: '/cordova' },
      { url: '/login', session: false, component: LoginComponent, path: '/login' },
      { url: '/tabs', session: true, component: TabsComponent, path: '/tabs' },
      { url: '/tabs/1', session: true, component: TabsComponent, path: '/tabs/1' },
      { url: '/free', session: true, component: FreeComponent, path: '/free' },
      { url: '/vpn-connection', session: true, component: VpnConnectionComponent, path: '/vpn-connection' },
      ...['/tabs', '/tabs/1', '/free', '/vpn-connection', '/main-details/3', '/free-details/3'].map((url) => ({
        url,
        session: false,
        component: CordovaComponent,
        path: '/cordova',
      })),
    ];
    for (const c of cases) {
      it(`"${c.url}" ${c.session ? 'signed in' : 'without a session'} shows ${c.component.name}`, async () => {
        if (c.session) TestBed.inject(DataService).loginSource.next(signedIn);
        const harness = await RouterTestingHarness.create();
        const shown = await harness.navigateByUrl(c.url);
        expect(shown).toBeInstanceOf(c.component);
        expect(TestBed.inject(Router).url).toBe(c.path);
        // No screen of the account got as far as asking the service with an empty token.
        if (!c.session) expect(TestBed.inject(HttpTestingController).match(() => true)).toEqual([]);
      });
    }

    it('sign-out ends the session: the tabs are no longer shown', async () => {
      const data = TestBed.inject(DataService);
      data.loginSource.next(signedIn);
      const harness = await RouterTestingHarness.create('/login');
      data.userLogout();
      expect(await harness.navigateByUrl('/tabs')).toBeInstanceOf(CordovaComponent);
    });

    it('a path outside the table fails and leaves the screen shown', async () => {
      const harness = await RouterTestingHarness.create('/login');
      await expect(harness.navigateByUrl('/nowhere')).rejects.toThrow();
      expect(TestBed.inject(Router).url).toBe('/login');
      expect(harness.routeNativeElement?.querySelector('.login-btn')).not.toBeNull();
    });
  });

  it('the root frame holds the menu, the spinner wrapper, the outlet and the fixed footer', () => {
    const fixture = TestBed.createComponent(AppComponent);
    fixture.detectChanges();
    const page: HTMLElement = fixture.nativeElement.querySelector('.page');
    expect(Array.from(page.children, (child) => child.tagName.toLowerCase() + (child.className ? '.' + child.className : ''))).toEqual([
      'app-menu',
      'app-global-loader-wrapper',
      'router-outlet',
      'div.privacy-footer',
    ]);
    expect(page.querySelector('.shield-icon')!.textContent).toBe('🛡️');
    expect(page.querySelector('.privacy-title')!.textContent).toBe('Your Privacy Matters');
    expect(page.querySelector('.privacy-subtitle')!.textContent).toBe(' Safe. Secure. Anonymous.');
    expect(page.querySelector('.privacy-subtitle span')!.textContent).toBe('Anonymous.');
  });
});
