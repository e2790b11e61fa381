import { Component, inject } from '@angular/core';
import { Router } from '@angular/router';

import { appConfigPath } from '../../app.config';
import { DataService } from '../../services/data.service';
import { StoredService } from '../../services/stored.service';

// The language labels are the same in every language.
export const MENU_LANGUAGES = [
  { label: 'EN', code: 'en' },
  { label: 'DE', code: 'de' },
  { label: 'RU', code: 'ru' },
  { label: 'BS', code: 'bs' },
  { label: 'ZH', code: 'zh' },
] as const;

// The header bar: the main menu on the left, the language menu on the right. The two open and
// close independently, and neither closes on a click outside it.
@Component({
  selector: 'app-menu',
  standalone: false,
  templateUrl: './menu.component.html',
  styleUrl: './menu.component.scss',
})
export class MenuComponent {
  private readonly dataService = inject(DataService);
  private readonly storedService = inject(StoredService);
  private readonly router = inject(Router);
  private readonly siteRoot = appConfigPath('api-path');

  readonly languages = MENU_LANGUAGES;
  menuOpen = false;
  langMenuOpen = false;

  toggleMenu(): void {
    this.menuOpen = !this.menuOpen;
  }

  closeMenu(): void {
    this.menuOpen = false;
  }

  toggleLangMenu(): void {
    this.langMenuOpen = !this.langMenuOpen;
  }

  changeLang(lang: string): void {
    this.langMenuOpen = false;
    this.storedService.changeLang(lang);
  }

  go2Login(): void {
    this.closeMenu();
    this.router.navigate(['login']);
  }

  logout(): void {
    this.closeMenu();
    this.dataService.userLogout();
    // The alert blocks until closed; only then does the screen change.
    alert(this.storedService.getTrans('account.you_are_now_logged_out'));
    this.router.navigate(['login']);
  }

  go2LoggingPrivacy(): void {
    this.closeMenu();
    this.dataService.openSafari(this.siteRoot + 'logging-policy');
  }

  go2Privacy(): void {
    this.closeMenu();
    this.dataService.openSafari(this.siteRoot + 'privacy');
  }

  go2TC(): void {
    this.closeMenu();
    this.dataService.openSafari(this.siteRoot + 'terms-and-conditions');
  }
}
