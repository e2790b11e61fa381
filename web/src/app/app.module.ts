import {
  CUSTOM_ELEMENTS_SCHEMA,
  NgModule,
  provideBrowserGlobalErrorListeners,
  provideZoneChangeDetection,
} from '@angular/core';
import { HashLocationStrategy, LocationStrategy } from '@angular/common';
import { provideHttpClient } from '@angular/common/http';
import { FormsModule, ReactiveFormsModule } from '@angular/forms';
import { BrowserModule } from '@angular/platform-browser';
import { FullscreenOverlayContainer, OverlayContainer, OverlayModule } from '@angular/cdk/overlay';
import { MatButtonModule } from '@angular/material/button';
import { MAT_DIALOG_DEFAULT_OPTIONS, MatDialogConfig, MatDialogModule } from '@angular/material/dialog';
import { MatFormFieldModule } from '@angular/material/form-field';
import { MatIconModule } from '@angular/material/icon';
import { MatInputModule } from '@angular/material/input';
import { MatProgressSpinnerModule } from '@angular/material/progress-spinner';
import { MatSelectModule } from '@angular/material/select';

import { AppRoutingModule } from './app-routing.module';
import { AppComponent } from './app.component';
import { TransPipe } from './trans.pipe';
import { ApihostService } from './services/apihost.service';
import { DataService } from './services/data.service';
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

// Dialogs keep the page behind them clickable unless their caller asks for a backdrop; the
// other dialog defaults of the framework stay as they are.
export const dialogDefaults: MatDialogConfig = { ...new MatDialogConfig(), hasBackdrop: false };

// Only the Material modules that the templates use; each unused one would only add bundle size.
const materialModules = [
  OverlayModule,
  MatButtonModule,
  MatDialogModule,
  MatFormFieldModule,
  MatIconModule,
  MatInputModule,
  MatProgressSpinnerModule,
  MatSelectModule,
];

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
  imports: [BrowserModule, AppRoutingModule, FormsModule, ReactiveFormsModule, ...materialModules],
  providers: [
    provideBrowserGlobalErrorListeners(),
    provideZoneChangeDetection(),
    provideHttpClient(),
    ApihostService,
    DataService,
    { provide: OverlayContainer, useClass: FullscreenOverlayContainer },
    TransPipe,
    { provide: MAT_DIALOG_DEFAULT_OPTIONS, useValue: dialogDefaults },
    { provide: LocationStrategy, useClass: HashLocationStrategy },
  ],
  schemas: [CUSTOM_ELEMENTS_SCHEMA],
  bootstrap: [AppComponent],
})
export class AppModule {}
