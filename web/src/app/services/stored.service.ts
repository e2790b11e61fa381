import { Injectable } from '@angular/core';

import en from '../../assets/i18n/en.json';
import de from '../../assets/i18n/de.json';
import ru from '../../assets/i18n/ru.json';
import bs from '../../assets/i18n/bs.json';
import zh from '../../assets/i18n/zh.json';
import { countries } from '../../assets/countries';
import { VpnType } from '../vpn-type.enum';

export const LANGUAGE_STORAGE_KEY = 'vpnNimoLanguage';
export const SUPPORTED_LANGUAGES = ['en', 'de', 'ru', 'bs', 'zh'] as const;

export interface OptionEntry {
  id: number;
  name: string;
}

type Table = Record<string, unknown>;
const TABLES: Record<string, Table> = { en, de, ru, bs, zh };

// Current language, the lookup of translated texts, and the fixed lists the profile screens
// offer. The stored language is taken as it is: an unknown code simply reads as English.
@Injectable({ providedIn: 'root' })
export class StoredService {
  currentLang: string = localStorage.getItem(LANGUAGE_STORAGE_KEY) || 'en';

  readonly vpnTypes4iOS: OptionEntry[] = [
    { id: VpnType.IKEv2, name: VpnType[VpnType.IKEv2] },
    { id: VpnType.IPsec, name: VpnType[VpnType.IPsec] },
  ];
  readonly userAuthentication4IKEv2: OptionEntry[] = [
    { id: 1, name: 'None' },
    { id: 2, name: 'Username' },
  ];
  readonly proxyOptions: OptionEntry[] = [
    { id: 1, name: 'Off' },
    { id: 2, name: 'Manual' },
    { id: 3, name: 'Auto' },
  ];
  readonly countries = countries;

  changeLang(lang: string): void {
    const code = (SUPPORTED_LANGUAGES as readonly string[]).includes(lang) ? lang : 'en';
    this.currentLang = code;
    localStorage.setItem(LANGUAGE_STORAGE_KEY, code);
    document.documentElement.setAttribute('lang', code);
    document.documentElement.setAttribute('dir', 'ltr');
  }

  getTrans(key: string): string {
    // Own members only: a stored code such as "constructor" or "__proto__" names something every
    // object has, and must read as English like any other unknown code.
    const table = Object.hasOwn(TABLES, this.currentLang) ? TABLES[this.currentLang] : TABLES['en'];
    return this.translatedValue(String(key ?? '').split('.'), table);
  }

  // Walks the key's parts through one table; anything that does not end on a text is empty.
  translatedValue(keyArray: string[], table: Table): string {
    let node: unknown = table;
    for (const part of keyArray) {
      if (node === null || typeof node !== 'object' || !Object.hasOwn(node, part)) return '';
      node = (node as Table)[part];
    }
    return typeof node === 'string' ? node : '';
  }
}
