import { ComponentFixture, TestBed } from '@angular/core/testing';
import {
  ActivatedRoute,
  ParamMap,
  Router,
  convertToParamMap,
  provideRouter,
} from '@angular/router';
import { BehaviorSubject } from 'rxjs';

import { VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { FreeDetailsComponent } from './free-details.component';

function server(fields: Partial<VpnAccount>): VpnAccount {
  return Object.assign(new VpnAccount(), { groupId: 2, ...fields });
}

describe('FreeDetailsComponent', () => {
  let fixture: ComponentFixture<FreeDetailsComponent>;
  let host: HTMLElement;
  let freeVpns: BehaviorSubject<VpnAccount[]>;
  let params: BehaviorSubject<ParamMap>;

  function open(id: string, vpns: VpnAccount[]): void {
    params.next(convertToParamMap({ id }));
    freeVpns.next(vpns);
    fixture = TestBed.createComponent(FreeDetailsComponent);
    host = fixture.nativeElement;
    fixture.detectChanges();
  }

  function lines(): string[] {
    return Array.from(host.querySelectorAll('.primary-color'), (line) =>
      line.textContent!.trim().replace(/\s+/g, ' '),
    );
  }

  beforeEach(async () => {
    localStorage.removeItem('vpnNimoLanguage');
    freeVpns = new BehaviorSubject<VpnAccount[]>([]);
    params = new BehaviorSubject<ParamMap>(convertToParamMap({}));
    await TestBed.configureTestingModule({
      declarations: [FreeDetailsComponent, TransPipe],
      providers: [
        provideRouter([]),
        { provide: DataService, useValue: { freeVpns } },
        {
          provide: ActivatedRoute,
          useValue: {
            get paramMap() {
              return params;
            },
          },
        },
      ],
    }).compileComponents();
  });

  const cases: { title: string; vpn: VpnAccount; lines: string[]; flag: string | null }[] = [
    {
      title: 'an IPsec server with its flag',
      vpn: server({
        id: 5,
        name: 'Frankfurt',
        server: 'de1.example.org',
        hostingType: 'Dedicated',
        typeId: 2,
        countryCode: 'de',
      }),
      lines: [
        'Name: Frankfurt',
        'Server: de1.example.org',
        'Hosting: Dedicated',
        'VPN Type: IPsec',
        'Country:',
      ],
      flag: 'flag-icon-de',
    },
    {
      title: 'a type number without a name and no country code',
      vpn: server({
        id: 5,
        name: 'Odd',
        server: 'odd.example.org',
        hostingType: 'Cloud',
        typeId: 5,
      }),
      lines: ['Name: Odd', 'Server: odd.example.org', 'Hosting: Cloud', 'VPN Type:', 'Country:'],
      flag: null,
    },
    {
      title: 'a PPTP server',
      vpn: server({ id: 5, typeId: 6, countryCode: 'us' }),
      lines: ['Name:', 'Server:', 'Hosting:', 'VPN Type: PPTP', 'Country:'],
      flag: 'flag-icon-us',
    },
  ];

  for (const c of cases) {
    it(`shows ${c.title}`, () => {
      open('5', [server({ id: 4, name: 'Not me' }), c.vpn]);
      expect(lines()).toEqual(c.lines);
      const flag = host.querySelector('.flag-icon');
      expect(flag ? Array.from(flag.classList).find((cls) => cls !== 'flag-icon') : null).toBe(
        c.flag,
      );
    });
  }

  it('follows the newest server list', () => {
    open('5', []);
    expect(lines()).toEqual([]);
    freeVpns.next([server({ id: 5, name: 'Arrived', typeId: 1 })]);
    fixture.detectChanges();
    expect(lines()[0]).toBe('Name: Arrived');
    freeVpns.next([server({ id: 5, name: 'Renamed', typeId: 1 })]);
    fixture.detectChanges();
    expect(lines()[0]).toBe('Name: Renamed');
  });

  it('follows the route to another id while the screen is kept', () => {
    open('5', [server({ id: 5, name: 'First' }), server({ id: 6, name: 'Second' })]);
    params.next(convertToParamMap({ id: '6' }));
    fixture.detectChanges();
    expect(lines()[0]).toBe('Name: Second');
  });

  it('shows its labels in the chosen language', () => {
    localStorage.setItem('vpnNimoLanguage', 'de');
    open('5', [
      server({ id: 5, name: 'N', server: 'S', hostingType: 'H', typeId: 1, countryCode: 'de' }),
    ]);
    expect(lines().map((line) => line.split(':')[0])).toEqual([
      'Name',
      'Server',
      'Hosting',
      'VPN-Typ',
      'Land',
    ]);
    localStorage.removeItem('vpnNimoLanguage');
  });

  it('leads back to the server list tab', () => {
    open('5', []);
    const navigate = vi.spyOn(TestBed.inject(Router), 'navigate').mockResolvedValue(true);
    host.querySelector<HTMLButtonElement>('.back-btn')!.click();
    expect(navigate).toHaveBeenCalledWith(['tabs/1']);
  });
});
