import { Component, NgZone, OnInit, inject } from '@angular/core';
import { Router } from '@angular/router';

import { AppSettings } from '../../app.config';
import { DEVICE_READY_LATCH } from './device-ready-latch';

/** The device description that the bridge adapter publishes as `window.device`. */
interface DeviceDescription {
  platform: string;
  uuid: string;
  model: string;
  manufacturer: string;
  version: string;
}

export const RELOAD_OFFER_DELAY_MS = 10_000;

// Where every page load begins: waits for the adapter's `deviceready`, takes over its device
// description and moves on to sign-in. A reload is offered when the wait runs long.
@Component({
  selector: 'app-cordova',
  standalone: false,
  templateUrl: './cordova.component.html',
  styleUrl: './cordova.component.scss',
})
export class CordovaComponent implements OnInit {
  private readonly router = inject(Router);
  private readonly zone = inject(NgZone);
  private readonly deviceReady = inject(DEVICE_READY_LATCH);

  showReload = false;

  ngOnInit(): void {
    // The event comes once per page load and the listener stays for the page's life; the
    // latch makes sure the start step runs at most once, also when the event came before this
    // screen existed.
    document.addEventListener('deviceready', (evt) => {
      if (this.deviceReady.claim()) this.startStep(evt);
    });
    if (this.deviceReady.missed && this.deviceReady.claim()) {
      // Not while the navigation that creates this screen is still running.
      setTimeout(() => this.startStep());
    }
    // Not cancelled when the screen is left: by then the URL no longer names this route.
    setTimeout(() => {
      if (this.router.url.includes('/cordova')) this.showReload = true;
    }, RELOAD_OFFER_DELAY_MS);
  }

  private startStep(evt?: Event): void {
    try {
      console.log(JSON.stringify((window as { cordova?: unknown }).cordova));
    } catch {
      // a description that cannot be written out is no reason to stop
    }
    this.onDeviceReady(evt);
  }

  onDeviceReady(_evt?: Event): void {
    const device = (window as unknown as { device: DeviceDescription }).device;
    const { platform, uuid, model, manufacturer, version } = device;
    void manufacturer;
    AppSettings.UUID = uuid;
    AppSettings.DEVICE_VERSION = version;
    AppSettings.PLATFORM = platform;
    AppSettings.MODEL = model;

    const platformId = (window as { cordova?: { platformId?: string } }).cordova?.platformId;
    if (platformId === 'electron') {
      this.zone.run(() => this.router.navigate(['login']));
    }
    // "ios" belongs to the mobile build, which has a secure token store; this platform never
    // reports it. Any other value leaves the screen, and the reload offer, in place.
  }

  // Restarts the whole page from its root: `deviceready` comes once per page load, so only a
  // full load runs the start sequence again.
  reload(): void {
    this.zone.run(() => window.location.assign('/'));
  }
}
