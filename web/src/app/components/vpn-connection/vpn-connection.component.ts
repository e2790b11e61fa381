import { Component } from '@angular/core';
import { FormControl, FormGroup, Validators } from '@angular/forms';
import { Router } from '@angular/router';

import { Steps } from '../../classes';
import { DataService } from '../../services/data.service';
import { StoredService } from '../../services/stored.service';
import { VpnType } from '../../vpn-type.enum';
import { onlyShownEntries } from './profile-blocks';
import { ProfileSettings, profileEntries } from './profile-entries';
import {
  PROFILE_CONTROL_NAMES,
  ProfileControlName,
  ProxyMode,
  UserAuthentication,
  requiredControls,
} from './profile-requirements';

type ProfileControls = Record<ProfileControlName, FormControl<string | null>>;

function emptyControls(): ProfileControls {
  const controls = {} as ProfileControls;
  for (const name of PROFILE_CONTROL_NAMES) {
    controls[name] = new FormControl<string | null>(null);
  }
  return controls;
}

@Component({
  selector: 'app-vpn-connection',
  standalone: false,
  templateUrl: './vpn-connection.component.html',
  styleUrl: './vpn-connection.component.scss',
})
export class VpnConnectionComponent {
  readonly IKEv2 = VpnType.IKEv2;
  readonly IPsec = VpnType.IPsec;
  readonly authNone = UserAuthentication.None;
  readonly authUsername = UserAuthentication.Username;
  readonly proxyManual = ProxyMode.Manual;
  readonly proxyAuto = ProxyMode.Auto;

  formValidator = new FormGroup<ProfileControls>(emptyControls());

  selected: number = VpnType.IKEv2;
  selectedUA: number = UserAuthentication.Username;
  selectedProxy: number = ProxyMode.Off;
  toggleProxyAu = false;
  // The form shows no switch for these two; they are sent as they start.
  toggleRsaSecurlD = false;
  toggleSendAllTraffic = false;

  readonly vpnTypes4iOS;
  readonly userAuthentication4IKEv2;
  readonly proxyOptions;

  constructor(
    private readonly router: Router,
    private readonly dataService: DataService,
    storedService: StoredService,
  ) {
    this.vpnTypes4iOS = storedService.vpnTypes4iOS;
    this.userAuthentication4IKEv2 = storedService.userAuthentication4IKEv2;
    this.proxyOptions = storedService.proxyOptions;
    this.applyRequiredControls();
  }

  back(): void {
    this.router.navigate(['tabs']);
  }

  /** Called whenever the type or the user authentication changes: blocks show and hide, values stay on screen. */
  applyRequiredControls(): void {
    const required = new Set(requiredControls(this.selected, this.selectedUA));
    for (const name of PROFILE_CONTROL_NAMES) {
      const control = this.formValidator.controls[name];
      if (required.has(name)) {
        control.setValidators(Validators.required);
      } else {
        control.clearValidators();
      }
      control.updateValueAndValidity({ emitEvent: false });
    }
  }

  saveAndConnect(connect = false): void {
    const controls = this.formValidator.controls;
    if (this.selected === VpnType.IKEv2 && this.selectedUA === UserAuthentication.Username) {
      controls.secret.setValue(controls.password.value);
    }
    this.applyRequiredControls();
    if (this.formValidator.invalid) {
      // Counts as submitted: every empty required field now shows its message.
      this.formValidator.markAllAsTouched();
      return;
    }
    const entries = onlyShownEntries(profileEntries(this.settings()), {
      type: this.selected,
      userAuthentication: this.selectedUA,
      proxy: this.selectedProxy,
      proxyAuthentication: this.toggleProxyAu,
    });
    this.dataService.vpnStore(new Steps('vpn-connection', 'tabs'), entries, connect);
  }

  private settings(): ProfileSettings {
    const v = this.formValidator.getRawValue();
    return {
      ...v,
      selected: this.selected,
      selectedUA: this.selectedUA,
      selectedProxy: this.selectedProxy,
      toggleRsaSecurlD: this.toggleRsaSecurlD,
      toggleSendAllTraffic: this.toggleSendAllTraffic,
      toggleProxyAu: this.toggleProxyAu,
    };
  }
}
