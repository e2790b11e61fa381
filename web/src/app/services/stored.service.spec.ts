import { TestBed } from '@angular/core/testing';

import en from '../../assets/i18n/en.json';
import de from '../../assets/i18n/de.json';
import ru from '../../assets/i18n/ru.json';
import bs from '../../assets/i18n/bs.json';
import zh from '../../assets/i18n/zh.json';
import italian from '../../assets/i18n/it.json';
import { LANGUAGE_STORAGE_KEY, StoredService } from './stored.service';

function leafKeys(node: unknown, prefix = ''): string[] {
  if (typeof node !== 'object' || node === null) return [prefix];
  return Object.entries(node).flatMap(([key, value]) => leafKeys(value, prefix ? `${prefix}.${key}` : key));
}

// Keys that some screen of the desktop shows; each must have a non-empty English text.
const SHOWN_KEYS = [
  'account.sign_in_to_continue', 'account.u_are_already_logged_with', 'continue', 'account.login.email',
  'account.login.password', 'login', 'account.register', 'account.registration_info', 'account.forgot_password',
  'account.password_request', 'account.new_user_info', 'account.please_enter_a_valid_email_address',
  'account.sorry', 'account.wrong_credentials', 'account.you_are_now_logged_out', 'logout', 'logging_privacy',
  'privacy', 'terms', 'tabs.main.name', 'tabs.free.name', 'connect', 'connected', 'ready_to_connect',
  'secure_connection_active', 'having_issues_contact_support', 'question', 'are_you_sure', 'are_you_sure_default',
  'yes', 'no', 'are_you_sure_delete', 'back', 'my_new_vpn', 'save', 'update', 'name', 'server', 'country', 'city',
  'hosting', 'vpn_type', 'info', 'view', 'cancel', 'sorry',
];

describe('StoredService', () => {
  beforeEach(() => {
    localStorage.clear();
    document.documentElement.setAttribute('lang', 'en');
    document.documentElement.removeAttribute('dir');
  });

  function create(): StoredService {
    TestBed.resetTestingModule();
    return TestBed.inject(StoredService);
  }

  describe('language tables', () => {
    it('all hold the same keys, every one a text', () => {
      const english = leafKeys(en).sort();
      expect(english.length).toBe(69);
      for (const table of [de, ru, bs, zh, italian]) {
        expect(leafKeys(table).sort()).toEqual(english);
      }
      for (const table of [en, de, ru, bs, zh, italian]) {
        for (const key of english) {
          expect(typeof key.split('.').reduce<any>((node, part) => node[part], table)).toBe('string');
        }
      }
    });

    it('give every shown key an English text', () => {
      const service = create();
      for (const key of SHOWN_KEYS) expect(service.getTrans(key), key).not.toBe('');
    });

    it('keep the one placeholder wherever the English text has it', () => {
      const service = create();
      for (const key of ['are_you_sure', 'are_you_sure_default', 'are_you_sure_delete']) {
        for (const lang of ['en', 'de', 'ru', 'bs', 'zh']) {
          service.changeLang(lang);
          expect(service.getTrans(key), `${lang} ${key}`).toContain('{{param1}}');
        }
      }
    });
  });

  describe('start language', () => {
    const cases: [string | null, string, string][] = [
      [null, 'en', 'Yes'],
      ['de', 'de', 'Ja'],
      ['zh', 'zh', '是'],
      ['fr', 'fr', 'Yes'],
      ['it', 'it', 'Yes'],
      ['', 'en', 'Yes'],
      // Names that every object answers to are unknown codes like any other.
      ['constructor', 'constructor', 'Yes'],
      ['toString', 'toString', 'Yes'],
      ['__proto__', '__proto__', 'Yes'],
      ['hasOwnProperty', 'hasOwnProperty', 'Yes'],
    ];
    for (const [stored, current, yes] of cases) {
      it(`stored ${JSON.stringify(stored)} reads as ${current} and shows "${yes}"`, () => {
        if (stored !== null) localStorage.setItem(LANGUAGE_STORAGE_KEY, stored);
        const service = create();
        expect(service.currentLang).toBe(current);
        expect(service.getTrans('yes')).toBe(yes);
        expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe(stored);
        expect(document.documentElement.getAttribute('lang')).toBe('en');
      });
    }
  });

  describe('changeLang', () => {
    const cases: [string, string][] = [
      ['ru', 'ru'],
      ['bs', 'bs'],
      ['xx', 'en'],
      ['it', 'en'],
      ['DE', 'en'],
    ];
    for (const [asked, stored] of cases) {
      it(`"${asked}" is stored as "${stored}" and set on the document`, () => {
        const service = create();
        service.changeLang(asked);
        expect(service.currentLang).toBe(stored);
        expect(localStorage.getItem(LANGUAGE_STORAGE_KEY)).toBe(stored);
        expect(document.documentElement.getAttribute('lang')).toBe(stored);
        expect(document.documentElement.getAttribute('dir')).toBe('ltr');
      });
    }
  });

  describe('getTrans', () => {
    const cases: [string, string][] = [
      ['account.login.email', 'E-Mail'],
      ['account.login', ''],
      ['account.nothing.email', ''],
      ['nothing', ''],
      ['', ''],
      ['account..email', ''],
      ['constructor', ''],
      ['toString', ''],
    ];
    for (const [key, text] of cases) {
      it(`"${key}" gives "${text}"`, () => expect(create().getTrans(key)).toBe(text));
    }

    it('shows the empty title of a confirmation outside English', () => {
      const service = create();
      service.changeLang('de');
      expect(service.getTrans('question')).toBe('');
    });
  });

  it('offers the option lists and the country table', () => {
    const service = create();
    expect(service.vpnTypes4iOS).toEqual([
      { id: 1, name: 'IKEv2' },
      { id: 2, name: 'IPsec' },
    ]);
    expect(service.userAuthentication4IKEv2.map((o) => o.name)).toEqual(['None', 'Username']);
    expect(service.proxyOptions.map((o) => [o.id, o.name])).toEqual([
      [1, 'Off'],
      [2, 'Manual'],
      [3, 'Auto'],
    ]);
    expect(service.countries.length).toBe(250);
    expect(service.countries.slice(0, 3)).toEqual([
      { cca2: 'AW', name: { common: 'Aruba' } },
      { cca2: 'AF', name: { common: 'Afghanistan' } },
      { cca2: 'AO', name: { common: 'Angola' } },
    ]);
    expect(Object.keys(service.countries[0]).sort()).toEqual(['cca2', 'name']);
  });
});
