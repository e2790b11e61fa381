import {
  NgModule,
  provideBrowserGlobalErrorListeners,
  provideZoneChangeDetection,
} from '@angular/core';
import { BrowserModule } from '@angular/platform-browser';

import { AppRoutingModule } from './app-routing.module';
import { AppComponent } from './app.component';
import { TransPipe } from './trans.pipe';
import { CordovaComponent } from './components/cordova/cordova.component';
import { LoginComponent } from './components/login/login.component';
import { MenuComponent } from './components/menu/menu.component';
import { TabsComponent } from './components/tabs/tabs.component';
import { MainComponent } from './components/main/main.component';
import { FreeComponent } from './components/free/free.component';
import { VpnConnectionComponent } from './components/vpn-connection/vpn-connection.component';
import { MainDetailsComponent } from './components/main-details/main-details.component';
import { FreeDetailsComponent } from './components/free-details/free-details.component';
import { GlobalLoaderWrapperComponent } from './components/global-loader-wrapper/global-loader-wrapper.component';
import { GlobalLoaderDialogComponent } from './components/global-loader-dialog/global-loader-dialog.component';
import { DialogComponent } from './components/dialog/dialog.component';
import { DialogBoughtAlreadyComponent } from './components/dialog-bought-already/dialog-bought-already.component';
import { LoaderComponent } from './components/loader/loader.component';
import { LogoutComponent } from './components/logout/logout.component';
import { OverlayComponent } from './components/overlay/overlay.component';

@NgModule({
  declarations: [
    AppComponent,
    TransPipe,
    CordovaComponent,
    LoginComponent,
    MenuComponent,
    TabsComponent,
    MainComponent,
    FreeComponent,
    VpnConnectionComponent,
    MainDetailsComponent,
    FreeDetailsComponent,
    GlobalLoaderWrapperComponent,
    GlobalLoaderDialogComponent,
    DialogComponent,
    DialogBoughtAlreadyComponent,
    LoaderComponent,
    LogoutComponent,
    OverlayComponent,
  ],
  imports: [BrowserModule, AppRoutingModule],
  providers: [
    provideBrowserGlobalErrorListeners(),
    provideZoneChangeDetection({ eventCoalescing: true }),
  ],
  bootstrap: [AppComponent],
})
export class AppModule {}
