import { ComponentFixture, TestBed } from '@angular/core/testing';
import { MatDialog } from '@angular/material/dialog';
import { provideRouter } from '@angular/router';
import { BehaviorSubject, ReplaySubject } from 'rxjs';

import { AppSettings } from '../../app.config';
import { Steps } from '../../classes/steps';
import { User } from '../../classes/user';
import { VpnAccount } from '../../classes/vpn-account';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { MainComponent } from './main.component';
import { supportMailAddress } from './support-mail';

class DataServiceStub {
  login = new BehaviorSubject<User | null>(null);
  vpns = new BehaviorSubject<VpnAccount[]>([]);
  connectedVpnId = new ReplaySubject<number>();
  isConnected = new ReplaySubject<boolean>();
  listRequests: Steps[] = [];
  connects: VpnAccount[] = [];
  disconnects = 0;
  opened: string[] = [];
  isConnectedInitEventListener = vi.fn();
  connectedVpnIdInit = vi.fn();
  vpnGroupByUserId(step: Steps): void {
    this.listRequests.push(step);
  }
  changeVpn(vpn: VpnAccount): void {
    this.connects.push(vpn);
    this.connectedVpnId.next(vpn.id);
  }
  dissconnectVpn(): void {
    this.disconnects++;
  }
  openSafari(url: string): void {
    this.opened.push(url);
  }
  questions: { vpn: VpnAccount; callback: string }[] = [];
  showDialogAreYouSure(_type: number, _title: string, _message: string, _name: string, vpn: VpnAccount, callback: string): void {
    this.questions.push({ vpn, callback });
  }
}

function record(fields: Partial<VpnAccount>): VpnAccount {
  return Object.assign(new VpnAccount(), fields);
}

const account: User = Object.assign(new User(), {
  email: 'a+b@vpnnimo.test',
  passwordText: 'account-pass',
  vpnId: 7,
});

describe('MainComponent', () => {
  let fixture: ComponentFixture<MainComponent>;
  let card: MainComponent;
  let data: DataServiceStub;
  let host: HTMLElement;

  beforeEach(async () => {
    localStorage.clear();
    sessionStorage.clear();
    data = new DataServiceStub();
    await TestBed.configureTestingModule({
      declarations: [MainComponent, TransPipe],
      providers: [
        provideRouter([]),
        { provide: DataService, useValue: data },
        { provide: MatDialog, useValue: { open: vi.fn(), closeAll: vi.fn() } },
      ],
    }).compileComponents();
  });

  function create(): void {
    fixture = TestBed.createComponent(MainComponent);
    card = fixture.componentInstance;
    host = fixture.nativeElement;
    fixture.detectChanges();
  }

  function clickCard(): void {
    host.querySelector<HTMLElement>('.connect-card')!.click();
    fixture.detectChanges();
  }

  function shown() {
    const text = (selector: string) => host.querySelector(selector)!.textContent!.trim();
    return {
      glyph: text('.connect-btn'),
      green: host.querySelector('.connect-btn')!.classList.contains('connected'),
      title: text('.connect-title'),
      status: text('div.connect-text'),
      pulse: host.querySelector('.pulse-wrapper')!.classList.contains('active'),
    };
  }

  it('the pulse rings centre on the connect button: the button starts at the wrapper\'s top', () => {
    create();
    card.isConnecting = true;
    fixture.detectChanges();
    const button = getComputedStyle(host.querySelector('.connect-btn')!);
    const ring = getComputedStyle(host.querySelector('.pulse-wrapper.active .pulse')!);
    // Nothing pushes the button down from the wrapper it follows, so its centre lies half its
    // height below the wrapper's top, where the rings are centred.
    expect(parseFloat(button.marginTop || '0')).toBe(0);
    expect(parseFloat(ring.top)).toBe(parseFloat(button.height) / 2);
    expect(ring.transform).toBe('translate(-50%, -50%)');
  });

  describe('the card shows its four states', () => {
    const ready = { glyph: '⚡', green: false, title: '> Connect <', status: 'Ready to connect' };
    const connected = { glyph: '✓', green: true, title: 'Connected', status: 'Protected' };
    const states = [
      { name: 'Ready', isConnected: false, isConnecting: false, look: { ...ready, pulse: false } },
      { name: 'Connecting', isConnected: false, isConnecting: true, look: { ...ready, pulse: true } },
      { name: 'Connected', isConnected: true, isConnecting: false, look: { ...connected, pulse: false } },
      { name: 'Disconnecting', isConnected: true, isConnecting: true, look: { ...connected, pulse: true } },
    ];
    for (const state of states) {
      it(state.name, () => {
        create();
        card.isConnected = state.isConnected;
        card.isConnecting = state.isConnecting;
        fixture.detectChanges();
        expect(shown()).toEqual(state.look);
      });
    }
  });

  describe('clicks and connection values move the card between states', () => {
    const cases = [
      { name: 'Ready, click: connect sent', connectedBefore: false, clicks: 1, connects: 1, disconnects: 0 },
      { name: 'Ready, double click: one connect', connectedBefore: false, clicks: 2, connects: 1, disconnects: 0 },
      { name: 'Connected, click: disconnect sent', connectedBefore: true, clicks: 1, connects: 0, disconnects: 1 },
      { name: 'Connected, double click: one disconnect', connectedBefore: true, clicks: 2, connects: 0, disconnects: 1 },
    ];
    for (const c of cases) {
      it(c.name, () => {
        data.isConnected.next(c.connectedBefore);
        create();
        for (let i = 0; i < c.clicks; i++) clickCard();
        expect(data.connects.length).toBe(c.connects);
        expect(data.disconnects).toBe(c.disconnects);
        expect(card.isConnecting).toBe(true);
      });
    }

    it('a connection value ends Connecting and is drawn without the framework noticing', () => {
      create();
      clickCard();
      data.isConnected.next(true); // arrives outside change detection: no detectChanges here
      expect(card.isConnecting).toBe(false);
      expect(host.querySelector('.connect-btn')!.textContent!.trim()).toBe('✓');
      data.isConnected.next(false);
      expect(host.querySelector('.connect-title')!.textContent!.trim()).toBe('> Connect <');
    });

    it('a card created after several values starts in the latest state, not connecting', () => {
      data.isConnected.next(false);
      data.isConnected.next(true);
      create();
      expect(shown()).toMatchObject({ glyph: '✓', pulse: false });
    });
  });

  describe('creation', () => {
    it('seeds the connection state, then asks for the server list once', () => {
      create();
      expect(data.isConnectedInitEventListener).toHaveBeenCalledTimes(1);
      expect(data.connectedVpnIdInit).toHaveBeenCalledTimes(1);
      expect(data.listRequests).toEqual([new Steps('tabs', 'tabs')]);
    });

    it('picks the default server out of the list when the user arrives', () => {
      create();
      const frankfurt = record({ id: 7, name: 'Frankfurt', countryCode: 'de', groupId: 2 });
      data.vpns.next([record({ id: 3, name: 'London', groupId: 2 }), frankfurt]);
      data.login.next(account);
      fixture.detectChanges();
      expect(card.mainVpn).toBe(frankfurt);
      const flag = host.querySelector('p.connect-text span')!;
      expect(flag.className).toBe('flag-icon flag-icon-de');
      expect(host.querySelector('p.connect-text')!.textContent!.trim()).toBe('Frankfurt');
    });

    it('keeps the empty record when no server matches, and a null user changes nothing', () => {
      create();
      data.vpns.next([record({ id: 3, name: 'London' })]);
      data.login.next(account);
      data.login.next(null);
      fixture.detectChanges();
      expect(card.mainVpn).toEqual(new VpnAccount());
      expect(host.querySelector('p.connect-text span')!.className).toBe('flag-icon flag-icon-');
    });

    it('mirrors every connected id into session storage', () => {
      create();
      data.connectedVpnId.next(0);
      expect(sessionStorage.getItem('connectedVpnId')).toBe('0');
      data.connectedVpnId.next(12);
      expect(sessionStorage.getItem('connectedVpnId')).toBe('12');
    });
  });

  describe('credentials sent with a connect', () => {
    const cases = [
      { group: 1, sent: { username: 'own-user', password: 'own-pass', secret: 'own-secret' } },
      { group: 2, sent: { username: account.email, password: 'account-pass', secret: 'account-pass' } },
      { group: 4, sent: { username: account.email, password: 'account-pass', secret: 'account-pass' } },
    ];
    for (const c of cases) {
      it(`group ${c.group}`, () => {
        const vpn = record({ id: 7, groupId: c.group, server: 's.vpn.nimo.test', username: 'own-user', password: 'own-pass', secret: 'own-secret' });
        data.vpns.next([vpn]);
        data.login.next(account);
        create();
        clickCard();
        // The very record object of the list is sent and keeps what was written into it.
        expect(data.connects).toEqual([vpn]);
        expect(data.connects[0]).toBe(vpn);
        expect({ username: vpn.username, password: vpn.password, secret: vpn.secret }).toEqual(c.sent);
      });
    }
  });

  it('the make-default question leaves the record as it was', () => {
    const vpn = record({ id: 7, groupId: 2, name: 'Frankfurt' });
    data.login.next(account);
    create();
    card.default(vpn);
    expect(data.questions).toEqual([{ vpn, callback: 'chooseDefaultConnection' }]);
    expect({ ...vpn }).toEqual({ id: 7, groupId: 2, name: 'Frankfurt' });
  });

  it('the support link opens the prepared mail', () => {
    AppSettings.PLATFORM = 'Windows';
    data.login.next(account);
    create();
    host.querySelector<HTMLElement>('.support-link a')!.click();
    expect(data.opened.length).toBe(1);
    expect(data.opened[0]).toMatch(/^mailto:[^?]+\?subject=VPN%20Support%20-%20\d{4}-\d\d-\d\dT\d\d%3A\d\d%3A\d\d\.\d{3}Z&body=%0AHello%2C/);
  });
});

describe('supportMailAddress', () => {
  it('encodes subject and body as URI components', () => {
    const address = supportMailAddress({
      supportEmail: 'support@vpnnimo.test',
      userEmail: 'a+b@vpnnimo.test',
      appVersion: '1.1.5',
      platform: 'Windows',
      now: new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)),
    });
    expect(address).toBe(
      'mailto:support@vpnnimo.test' +
        '?subject=VPN%20Support%20-%202026-01-02T03%3A04%3A05.006Z' +
        '&body=%0AHello%2C%0A%0AI%20have%20an%20issue%20with%3A%0A%0A' +
        '%5BPlease%20describe%20your%20issue%20here%5D%0A%0A' +
        'email%2Fid%3A%20a%2Bb%40vpnnimo.test%0Aversion%3A%201.1.5%0Aplatform%3A%20Windows%0AThank%20you.',
    );
  });
});
