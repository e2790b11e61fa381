import { ComponentFixture, TestBed } from '@angular/core/testing';
import { FormsModule } from '@angular/forms';
import { Router, provideRouter } from '@angular/router';
import { BehaviorSubject } from 'rxjs';

import { Steps } from '../../classes/steps';
import { User } from '../../classes/user';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { LoginComponent, isValidEmail } from './login.component';

class DataServiceStub {
  login = new BehaviorSubject<User | null>(null);
  signIns: { step: Steps; email: string; password: string }[] = [];
  opened: string[] = [];
  userToken(step: Steps, email: string, password: string): void {
    this.signIns.push({ step, email, password });
  }
  openSafari(url: string): void {
    this.opened.push(url);
  }
}

describe('isValidEmail', () => {
  const cases: [string, boolean][] = [
    ['me@vpnnimo.test', true],
    ['a.b+c@sub.example.co', true],
    ['x@y.z', true],
    ['me@localhost', false],
    ['@vpnnimo.test', false],
    ['me@.', false],
    ['me@vpnnimo.', false],
    ['m e@vpnnimo.test', false],
    ['me@vpn nimo.test', false],
    ['me@@vpnnimo.test', false],
    ['me@vpn@nimo.test', false],
    ['', false],
    [' me@vpnnimo.test', false], // the e-mail input strips the blanks before the model sees them
  ];
  for (const [text, valid] of cases) {
    it(`${JSON.stringify(text)} is ${valid ? 'valid' : 'invalid'}`, () => {
      expect(isValidEmail(text)).toBe(valid);
    });
  }
});

describe('LoginComponent', () => {
  let fixture: ComponentFixture<LoginComponent>;
  let data: DataServiceStub;
  let host: HTMLElement;
  let alerts: string[];

  beforeEach(async () => {
    localStorage.clear();
    alerts = [];
    vi.spyOn(window, 'alert').mockImplementation((text?: string) => void alerts.push(String(text)));
    data = new DataServiceStub();
    await TestBed.configureTestingModule({
      declarations: [LoginComponent, TransPipe],
      imports: [FormsModule],
      providers: [provideRouter([{ path: 'tabs', children: [] }]), { provide: DataService, useValue: data }],
    }).compileComponents();
    fixture = TestBed.createComponent(LoginComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
    await fixture.whenStable();
  });

  afterEach(() => vi.restoreAllMocks());

  const email = () => host.querySelector<HTMLInputElement>('.input-box input[type=email]')!;
  const password = () => host.querySelector<HTMLInputElement>('.input-box input:not([type=email])')!;

  function type(input: HTMLInputElement, value: string): void {
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }

  it('sends what was typed, trimmed by the e-mail input, with an empty password too', () => {
    type(email(), '  me@vpnnimo.test  ');
    type(password(), '');
    host.querySelector<HTMLButtonElement>('.login-btn')!.click();
    expect(alerts).toEqual([]);
    expect(data.signIns).toEqual([{ step: new Steps('cordova', 'tabs'), email: 'me@vpnnimo.test', password: '' }]);
  });

  it('an invalid address alerts in the current language and sends nothing', () => {
    localStorage.setItem('vpnNimoLanguage', 'en');
    type(email(), 'me@localhost');
    type(password(), 'secret');
    host.querySelector<HTMLButtonElement>('.login-btn')!.click();
    expect(alerts).toEqual(['Please enter a valid email address']);
    expect(data.signIns).toEqual([]);
    expect(email().value).toBe('me@localhost');
  });

  it('the eye shows and hides the password, and the input stays inside its box', () => {
    const eye = host.querySelector<HTMLElement>('.eye')!;
    const states = [];
    for (let i = 0; i < 3; i++) {
      states.push({ type: password().type, eye: eye.textContent, boxed: !!password().closest('.input-box') });
      eye.click();
      fixture.detectChanges();
    }
    expect(states).toEqual([
      { type: 'password', eye: ' 👁 ', boxed: true },
      { type: 'text', eye: ' 🙈 ', boxed: true },
      { type: 'password', eye: ' 👁 ', boxed: true },
    ]);
  });

  it('the heading follows the signed-in user, with a continue button to the tabs', async () => {
    expect(host.querySelector('h2')!.textContent!.trim()).toBe('Sign in to continue');
    expect(host.querySelector('.continue-btn')).toBeNull();
    data.login.next(Object.assign(new User(), { email: 'me@vpnnimo.test' }));
    fixture.detectChanges();
    expect(host.querySelector('h2')!.textContent).toContain('You are already logged with Email/Username');
    host.querySelector<HTMLButtonElement>('.continue-btn')!.click();
    await fixture.whenStable();
    expect(TestBed.inject(Router).url).toBe('/tabs');
    data.login.next(null);
    fixture.detectChanges();
    expect(host.querySelector('.continue-btn')).toBeNull();
  });

  it('the info cards carry only their own classes: the register circle and the arrows', () => {
    const cards = Array.from(host.querySelectorAll<HTMLElement>('.info-card'));
    const classesOf = (card: HTMLElement) =>
      Array.from(card.querySelectorAll('*'), (element) => element.getAttribute('class')).filter(Boolean);
    expect(cards.map(classesOf)).toEqual([
      ['circle', 'arrow'],
      ['arrow'],
    ]);
    const siteHost = cards[0].querySelector('div:not(.circle) > span')!;
    expect(siteHost.textContent).toBe(new URL(fixture.componentInstance.siteRoot).host);
  });

  it('a click anywhere on an info card opens its site page', () => {
    const cards = host.querySelectorAll<HTMLElement>('.info-card');
    cards[0].querySelector('h3')!.click();
    cards[1].click();
    expect(data.opened.map((url) => url.replace(/^.*\/(?=[^/]+$)/, ''))).toEqual(['register', 'forgot-password']);
    expect(data.opened.every((url) => url.startsWith(data.opened[0].slice(0, -'register'.length)))).toBe(true);
  });
});
