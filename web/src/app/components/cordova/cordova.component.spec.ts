import { ComponentFixture, TestBed } from '@angular/core/testing';
import { Component } from '@angular/core';
import { MatButtonModule } from '@angular/material/button';
import { MatIconModule } from '@angular/material/icon';
import { Router, provideRouter } from '@angular/router';

import { AppSettings } from '../../app.config';
import { CordovaComponent, RELOAD_OFFER_DELAY_MS } from './cordova.component';
import { DEVICE_READY_LATCH, DeviceReadyLatch } from './device-ready-latch';

@Component({ selector: 'app-elsewhere', standalone: false, template: '' })
class ElsewhereComponent {}

type DeviceWindow = { device?: unknown; cordova?: unknown };

describe('CordovaComponent', () => {
  let fixture: ComponentFixture<CordovaComponent>;
  let router: Router;
  let host: HTMLElement;
  let latch: DeviceReadyLatch;
  const win = window as unknown as DeviceWindow;

  beforeEach(async () => {
    vi.useFakeTimers();
    latch = new DeviceReadyLatch();
    latch.watch();
    await TestBed.configureTestingModule({
      declarations: [CordovaComponent, ElsewhereComponent],
      imports: [MatButtonModule, MatIconModule],
      providers: [
        provideRouter([
          { path: 'cordova', component: ElsewhereComponent },
          { path: 'login', component: ElsewhereComponent },
        ]),
        { provide: DEVICE_READY_LATCH, useValue: latch },
      ],
    }).compileComponents();
    router = TestBed.inject(Router);
    await router.navigateByUrl('/cordova');
  });

  function create(): void {
    fixture = TestBed.createComponent(CordovaComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
  }

  function desktopAdapter(): void {
    win.device = { platform: 'Windows', uuid: 'vpn-nimo-windows-desktop', model: 'Windows PC', manufacturer: 'Microsoft', version: 'UA/1' };
    win.cordova = { platformId: 'electron', plugins: {} };
  }

  afterEach(() => {
    vi.useRealTimers();
    delete win.device;
    delete win.cordova;
  });

  const reloadShown = () => {
    fixture.detectChanges();
    return host.querySelector('button mat-icon')?.textContent === 'refresh';
  };

  it('shows the spinner with its fixed English text', () => {
    create();
    expect(host.querySelector('#cordova-spinner .ios-loader .ios-spinner')).not.toBeNull();
    expect(host.querySelector('#cordova-spinner p')!.textContent).toBe(' Loading ... ');
  });

  describe('the reload offer after the wait', () => {
    const cases = [
      { name: 'still on the start route: shown', url: '/cordova', shown: true },
      { name: 'moved on meanwhile: not shown', url: '/login', shown: false },
    ];
    for (const c of cases) {
      it(c.name, async () => {
        create();
        vi.advanceTimersByTime(RELOAD_OFFER_DELAY_MS - 1);
        expect(reloadShown()).toBe(false);
        await router.navigateByUrl(c.url);
        vi.advanceTimersByTime(1);
        expect(reloadShown()).toBe(c.shown);
        if (c.shown) {
          expect(host.textContent).toContain(' Sorry, but if this takes longer then expected please reload. ');
        }
      });
    }
  });

  describe('deviceready', () => {
    it('takes over the device description and goes to sign-in on the desktop', async () => {
      create();
      desktopAdapter();
      document.dispatchEvent(new Event('deviceready'));
      await vi.runAllTimersAsync();
      expect([AppSettings.UUID, AppSettings.PLATFORM, AppSettings.MODEL, AppSettings.DEVICE_VERSION]).toEqual([
        'vpn-nimo-windows-desktop',
        'Windows',
        'Windows PC',
        'UA/1',
      ]);
      expect(router.url).toBe('/login');
    });

    it('an event that came before the screen existed is taken over once', async () => {
      desktopAdapter();
      document.dispatchEvent(new Event('deviceready'));
      create();
      await vi.runAllTimersAsync();
      expect(router.url).toBe('/login');

      // The start screen shown again in the same page load waits, as the event never repeats.
      await router.navigateByUrl('/cordova');
      AppSettings.UUID = 'placeholder';
      create();
      await vi.advanceTimersByTimeAsync(RELOAD_OFFER_DELAY_MS);
      expect(router.url).toBe('/cordova');
      expect(AppSettings.UUID).toBe('placeholder');
      expect(reloadShown()).toBe(true);
    });

    it('another platform id stays on the start screen and offers the reload', async () => {
      create();
      win.device = { platform: 'X', uuid: 'u', model: 'm', manufacturer: 'f', version: 'v' };
      win.cordova = { platformId: 'browser', plugins: {} };
      document.dispatchEvent(new Event('deviceready'));
      await vi.advanceTimersByTimeAsync(RELOAD_OFFER_DELAY_MS);
      expect(router.url).toBe('/cordova');
      expect(reloadShown()).toBe(true);
    });
  });
});
