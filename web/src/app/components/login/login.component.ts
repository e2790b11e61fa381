import { Component, OnDestroy, OnInit, inject } from '@angular/core';
import { Router } from '@angular/router';
import { Subscription } from 'rxjs';

import { appConfigPath } from '../../app.config';
import { Steps } from '../../classes/steps';
import { User } from '../../classes/user';
import { DataService } from '../../services/data.service';
import { StoredService } from '../../services/stored.service';

// One or more characters that are neither white space nor "@", an "@", the same again, a full
// stop, the same again; anchored at both ends.
const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function isValidEmail(email: string): boolean {
  return EMAIL_PATTERN.test(email ?? '');
}

// The host part of the site root, as a user would type it into a browser.
function hostOf(url: string): string {
  try {
    return new URL(url).host;
  } catch {
    return '';
  }
}

// Sign-in. The bridge adapter finds this form by its hooks (`.input-box`, the e-mail and
// password inputs, `.login-btn`) to add its remember-password row and the Enter key.
@Component({
  selector: 'app-login',
  standalone: false,
  templateUrl: './login.component.html',
  styleUrl: './login.component.scss',
})
export class LoginComponent implements OnInit, OnDestroy {
  private readonly dataService = inject(DataService);
  private readonly storedService = inject(StoredService);
  private readonly router = inject(Router);
  private loginSubscription?: Subscription;

  readonly siteRoot = appConfigPath('api-path');
  readonly siteHost = hostOf(this.siteRoot);

  loginModel = { email: '', password: '' };
  showPassword = false;
  user: User | null = null;
  // The Apple sign-in belongs to the mobile build; the desktop adapter offers no such plugin.
  readonly showLoginWithApple = !!(
    window as { cordova?: { plugins?: { SignInWithApple?: unknown } } }
  ).cordova?.plugins?.SignInWithApple;

  ngOnInit(): void {
    this.loginSubscription = this.dataService.login.subscribe((user) => (this.user = user));
  }

  ngOnDestroy(): void {
    this.loginSubscription?.unsubscribe();
  }

  isValidEmail(email: string): boolean {
    return isValidEmail(email);
  }

  login(): void {
    if (!this.isValidEmail(this.loginModel.email)) {
      alert(this.storedService.getTrans('account.please_enter_a_valid_email_address'));
      return;
    }
    const step = new Steps();
    step.nextComponent = 'tabs';
    step.currentComponent = 'cordova';
    this.dataService.userToken(step, this.loginModel.email, this.loginModel.password);
  }

  togglePassword(): void {
    this.showPassword = !this.showPassword;
  }

  go2connect(): void {
    this.router.navigate(['tabs']);
  }

  openSafari(url: string): void {
    this.dataService.openSafari(url);
  }
}
