import { ComponentFixture, TestBed } from '@angular/core/testing';
import { MAT_DIALOG_DATA } from '@angular/material/dialog';

import { VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { DialogBoughtAlreadyComponent, countryCodesOf } from './dialog-bought-already.component';

function record(fields: Partial<VpnAccount>): VpnAccount {
  return Object.assign(new VpnAccount(), { groupId: 4, ...fields });
}

describe('DialogBoughtAlreadyComponent', () => {
  let fixture: ComponentFixture<DialogBoughtAlreadyComponent>;
  let host: HTMLElement;
  let opened: string[];

  function open(vpn: VpnAccount): void {
    TestBed.overrideProvider(MAT_DIALOG_DATA, { useValue: vpn });
    fixture = TestBed.createComponent(DialogBoughtAlreadyComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
  }

  function facts(): string[] {
    return Array.from(host.querySelectorAll('.fact'), (line) =>
      line.textContent!.replace(/\s+/g, ' ').trim(),
    );
  }

  function flagCodes(selector: string): string[][] {
    return Array.from(host.querySelectorAll(`${selector} .flag-icon`), (flag) =>
      Array.from(flag.classList)
        .filter((cls) => cls !== 'flag-icon' && cls !== 'm-1')
        .sort(),
    );
  }

  beforeEach(async () => {
    localStorage.removeItem('vpnNimoLanguage');
    opened = [];
    await TestBed.configureTestingModule({
      declarations: [DialogBoughtAlreadyComponent, TransPipe],
      providers: [
        { provide: DataService, useValue: { openSafari: (url: string) => opened.push(url) } },
        { provide: MAT_DIALOG_DATA, useValue: record({}) },
      ],
    }).compileComponents();
  });

  it('splits a country text into codes only when it holds a comma', () => {
    const cases: [string | null | undefined, string[] | undefined][] = [
      ['de,at,ch', ['de', 'at', 'ch']],
      ['de, at', ['de', ' at']],
      ['de,', ['de', '']],
      ['Germany', undefined],
      ['de', undefined],
      ['', undefined],
      [null, undefined],
      [undefined, undefined],
    ];
    for (const [country, codes] of cases) expect(countryCodesOf(country)).toEqual(codes);
  });

  it('shows every fact of a complete record', () => {
    open(
      record({
        countryCode: 'de',
        name: 'Private Frankfurt',
        ipv4: '10.1.2.3',
        ipv6: 'fd00::3',
        server: 'de1.example.org',
        speedDown: 250,
        speedUp: 100,
        country: 'Germany',
        city: 'Frankfurt',
        hostingType: 'Dedicated',
        url: 'https://speed.example.org/',
      }),
    );
    expect(host.querySelector('h3')!.textContent!.trim()).toBe('Info');
    expect(facts()).toEqual([
      'Private Frankfurt',
      'IPv4: 10.1.2.3',
      'IPv6: fd00::3',
      'Server: de1.example.org',
      'Down. 250 MBits',
      'Up. 100 MBits',
      'Country: Germany',
      'City: Frankfurt',
      'Hosting: Dedicated',
      'SpeedTest: View in Browser',
    ]);
    expect(flagCodes('.fact-name')).toEqual([['flag-icon-de']]);
  });

  it('shows one flag per code, in order, in place of the country text', () => {
    open(record({ name: 'Alps', countryCode: 'de', country: 'de,at,ch' }));
    // String.trim would also strip the closing no-break space.
    expect(
      host
        .querySelector('.fact-countries')!
        .textContent!.replace(/[ \n]+/g, ' ')
        .trimStart(),
    ).toBe('Country: \u00a0');
    expect(flagCodes('.fact-countries')).toEqual([
      ['flag-icon-de'],
      ['flag-icon-at'],
      ['flag-icon-ch'],
    ]);
    expect(host.querySelector('.fact-country')).toBeNull();
  });

  it('keeps a blank after a comma in the code, so that flag has no image class', () => {
    open(record({ country: 'de, at' }));
    expect(flagCodes('.fact-countries')).toEqual([['flag-icon-de'], ['at', 'flag-icon-']]);
  });

  it('leaves out lines whose value is missing, empty or 0', () => {
    open(record({ name: 'Bare', speedDown: 0, speedUp: 100, ipv4: '', city: '' }));
    expect(facts()).toEqual(['Bare', 'Up. 100 MBits']);
  });

  it('opens the speed test through the host and answers No on cancel, after the click', async () => {
    open(record({ url: 'https://speed.example.org/' }));
    host.querySelector<HTMLButtonElement>('.speedtest-btn')!.click();
    expect(opened).toEqual(['https://speed.example.org/']);

    const answers: string[] = [];
    fixture.componentInstance.onAdd.subscribe((answer) => answers.push(answer));
    host.querySelector<HTMLButtonElement>('.cancel-btn')!.click();
    expect(answers).toEqual([]);
    await Promise.resolve();
    await new Promise((resolve) => setTimeout(resolve));
    expect(answers).toEqual(['No']);
  });
});
