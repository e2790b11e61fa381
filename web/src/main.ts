import { enableProdMode } from '@angular/core';
import { platformBrowser } from '@angular/platform-browser';

import { AppModule } from './app/app.module';
import { pageDeviceReady } from './app/components/cordova/device-ready-latch';
import { environment } from './environments/environment';

// Before the bootstrap, so the adapter's start signal is caught whichever way the web view
// orders DOMContentLoaded against the bootstrap's promise jobs.
pageDeviceReady.watch();

if (environment.production) {
  enableProdMode();
}

platformBrowser()
  .bootstrapModule(AppModule)
  .catch((err) => console.error(err));
