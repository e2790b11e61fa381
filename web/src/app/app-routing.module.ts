import { NgModule } from '@angular/core';
import { provideRouter, RouterOutlet, Routes } from '@angular/router';

import { CordovaComponent } from './components/cordova/cordova.component';
import { FreeDetailsComponent } from './components/free-details/free-details.component';
import { FreeComponent } from './components/free/free.component';
import { LoaderComponent } from './components/loader/loader.component';
import { LoginComponent } from './components/login/login.component';
import { LogoutComponent } from './components/logout/logout.component';
import { MainDetailsComponent } from './components/main-details/main-details.component';
import { TabsComponent } from './components/tabs/tabs.component';
import { VpnConnectionComponent } from './components/vpn-connection/vpn-connection.component';
import { sessionGuard } from './services/session.guard';

// Matched in this order; a path outside the table fails its navigation on purpose (no wildcard),
// leaving the screen that was shown. The screens of a signed-in account need a session.
const signedIn = [sessionGuard];
export const routes: Routes = [
  { path: 'tabs', component: TabsComponent, canActivate: signedIn },
  { path: 'tabs/:tabId', component: TabsComponent, canActivate: signedIn },
  { path: 'vpn-connection', component: VpnConnectionComponent, canActivate: signedIn },
  { path: 'login', component: LoginComponent },
  { path: 'logout', component: LogoutComponent },
  { path: 'free', component: FreeComponent, canActivate: signedIn },
  { path: 'main-details/:id', component: MainDetailsComponent, canActivate: signedIn },
  { path: 'free-details/:id', component: FreeDetailsComponent, canActivate: signedIn },
  { path: 'cordova', component: CordovaComponent },
  { path: 'loader', component: LoaderComponent },
  { path: '', redirectTo: '/cordova', pathMatch: 'full' },
];

// The router's providers and the one directive the templates use, rather than the whole router
// module with its scroller, preloader and link directives the screens never use.
@NgModule({
  imports: [RouterOutlet],
  exports: [RouterOutlet],
  providers: [provideRouter(routes)],
})
export class AppRoutingModule {}
