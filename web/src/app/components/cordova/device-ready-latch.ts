import { InjectionToken } from '@angular/core';

// Remembers the adapter's one `deviceready` of this page load for the start screen.
//
// The adapter fires the event from its DOMContentLoaded handler. Chromium runs the application
// bundle's pending promise jobs before that, so the start screen already listens; WebKit fires
// DOMContentLoaded straight after the module scripts have run, before the bootstrap's promise
// jobs, so the start screen would be created after the event and wait for ever. The entry
// script therefore starts watching before the bootstrap, and the first start screen takes the
// event over. It is handed out once: a start screen shown again later in the same page load
// waits like the first would have without the event.
export class DeviceReadyLatch {
  private fired = false;
  private claimed = false;

  watch(target: Document = document): void {
    target.addEventListener('deviceready', () => (this.fired = true), { once: true });
  }

  /** The event came before anyone could claim it. */
  get missed(): boolean {
    return this.fired && !this.claimed;
  }

  /** True for the first caller only. */
  claim(): boolean {
    if (this.claimed) return false;
    this.claimed = true;
    return true;
  }
}

export const pageDeviceReady = new DeviceReadyLatch();

export const DEVICE_READY_LATCH = new InjectionToken<DeviceReadyLatch>('deviceready of this page', {
  providedIn: 'root',
  factory: () => pageDeviceReady,
});
