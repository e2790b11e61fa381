import { ComponentFixture, TestBed } from '@angular/core/testing';
import { Router, provideRouter } from '@angular/router';

import { appConfigPath } from '../../app.config';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { MenuComponent } from './menu.component';

describe('MenuComponent', () => {
  let fixture: ComponentFixture<MenuComponent>;
  let host: HTMLElement;
  let events: string[];
  let router: Router;

  beforeEach(async () => {
    localStorage.clear();
    events = [];
    const data = {
      userLogout: () => events.push('userLogout'),
      openSafari: (url: string) => events.push('open ' + url),
    };
    vi.spyOn(window, 'alert').mockImplementation((text?: string) => void events.push('alert ' + text));
    await TestBed.configureTestingModule({
      declarations: [MenuComponent, TransPipe],
      providers: [provideRouter([{ path: 'login', children: [] }]), { provide: DataService, useValue: data }],
    }).compileComponents();
    router = TestBed.inject(Router);
    fixture = TestBed.createComponent(MenuComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
  });

  afterEach(() => {
    vi.restoreAllMocks();
    document.documentElement.setAttribute('lang', 'en');
  });

  const click = (selector: string) => {
    host.querySelector<HTMLElement>(selector)!.click();
    fixture.detectChanges();
  };
  const open = () => ({ main: !!host.querySelector('.ios-menu'), lang: !!host.querySelector('.lang-menu') });

  describe('the two menus open and close independently', () => {
    const cases = [
      { name: 'main button', clicks: ['.menu-btn'], open: { main: true, lang: false } },
      { name: 'globe', clicks: ['.lang-btn'], open: { main: false, lang: true } },
      { name: 'both buttons', clicks: ['.menu-btn', '.lang-btn'], open: { main: true, lang: true } },
      { name: 'main button twice', clicks: ['.menu-btn', '.lang-btn', '.menu-btn'], open: { main: false, lang: true } },
      { name: 'a language closes only its menu', clicks: ['.menu-btn', '.lang-btn', '.lang-menu button'], open: { main: true, lang: false } },
      { name: 'an entry closes only the main menu', clicks: ['.lang-btn', '.menu-btn', '.ios-menu button:nth-child(4)'], open: { main: false, lang: true } },
      { name: 'a click elsewhere closes nothing', clicks: ['.menu-btn', '.lang-btn', '.topbar'], open: { main: true, lang: true } },
    ];
    for (const c of cases) {
      it(c.name, () => {
        c.clicks.forEach(click);
        expect(open()).toEqual(c.open);
      });
    }
  });

  it('offers the five entries and the five languages in order', () => {
    click('.menu-btn');
    click('.lang-btn');
    const texts = (selector: string) => Array.from(host.querySelectorAll(selector), (b) => b.textContent!.trim());
    expect(texts('.ios-menu button')).toEqual(['Login', 'Logout', 'Logging Policy', 'Privacy Terms', 'Terms of Use']);
    expect(texts('.lang-menu button')).toEqual(['EN', 'DE', 'RU', 'BS', 'ZH']);
  });

  it('a language is stored and switches the texts at once', () => {
    click('.lang-btn');
    click('.lang-menu button:nth-child(2)');
    click('.menu-btn');
    expect(localStorage.getItem('vpnNimoLanguage')).toBe('de');
    expect(document.documentElement.getAttribute('lang')).toBe('de');
    expect(host.querySelector('.ios-menu button')!.textContent!.trim()).not.toBe('Login');
  });

  it('the site entries open their pages under the site root', () => {
    const root = appConfigPath('api-path');
    for (const n of [3, 4, 5]) {
      click('.menu-btn');
      click(`.ios-menu button:nth-child(${n})`);
    }
    expect(events).toEqual([
      'open ' + root + 'logging-policy',
      'open ' + root + 'privacy',
      'open ' + root + 'terms-and-conditions',
    ]);
  });

  it('sign-out: sign out, then the alert, then the sign-in screen', async () => {
    click('.menu-btn');
    const navigate = vi.spyOn(router, 'navigate').mockImplementation((commands) => {
      events.push('navigate ' + commands.join('/'));
      return Promise.resolve(true);
    });
    click('.ios-menu button:nth-child(2)');
    expect(events).toEqual(['userLogout', 'alert You are now logged out.', 'navigate login']);
    expect(navigate).toHaveBeenCalledTimes(1);
    expect(open().main).toBe(false);
  });
});
