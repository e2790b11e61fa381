import { inject } from '@angular/core';
import { CanActivateFn, Router } from '@angular/router';

import { DataService } from './data.service';

// The session (user record and access token) lives in memory only, so a reload at a signed-in
// route has none. Such a page starts over at the start screen, which leads to the sign-in where
// the remembered sign-in is offered, instead of asking the service with an empty token.
export const sessionGuard: CanActivateFn = () =>
  inject(DataService).loginSource.value !== null || inject(Router).createUrlTree(['/cordova']);
