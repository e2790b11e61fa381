import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap } from '@angular/router';
import { ReplaySubject } from 'rxjs';

import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { TabsComponent } from './tabs.component';

let mainCreated = 0;
@Component({ selector: 'app-main', standalone: false, template: 'main' })
class MainStub {
  constructor() {
    mainCreated++;
  }
}
@Component({ selector: 'app-free', standalone: false, template: 'free' })
class FreeStub {}

describe('TabsComponent', () => {
  let tabSelected: ReplaySubject<number>;

  async function create(tabId: string | null) {
    mainCreated = 0;
    tabSelected = new ReplaySubject<number>();
    await TestBed.configureTestingModule({
      declarations: [TabsComponent, MainStub, FreeStub, TransPipe],
      providers: [
        { provide: DataService, useValue: { navigationTabSelected: tabSelected } },
        { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(tabId === null ? {} : { tabId }) } } },
      ],
    }).compileComponents();
    const fixture = TestBed.createComponent(TabsComponent);
    fixture.detectChanges();
    const host: HTMLElement = fixture.nativeElement;
    const view = () => {
      fixture.detectChanges();
      const tabs = Array.from(host.querySelectorAll('.tab'));
      return {
        active: tabs.map((t) => t.classList.contains('active')),
        tinted: tabs.map((t) => t.querySelector('span')!.classList.contains('primary-color')),
        content: host.querySelector('app-main') ? 'main' : host.querySelector('app-free') ? 'free' : 'none',
      };
    };
    const clickTab = (n: number) => host.querySelectorAll<HTMLElement>('.tab')[n - 1].click();
    return { view, clickTab };
  }

  const routes = [
    { name: 'tabs', tabId: null, active: [true, false], tinted: [false, false], content: 'main' },
    { name: 'tabs/0', tabId: '0', active: [true, false], tinted: [true, false], content: 'main' },
    { name: 'tabs/1', tabId: '1', active: [false, true], tinted: [false, true], content: 'free' },
    { name: 'tabs/2 (no such tab)', tabId: '2', active: [true, false], tinted: [false, false], content: 'main' },
    { name: 'tabs/x', tabId: 'x', active: [true, false], tinted: [false, false], content: 'main' },
  ];
  for (const r of routes) {
    it(`route ${r.name}: shows ${r.content}, labels tinted ${JSON.stringify(r.tinted)}`, async () => {
      const { view } = await create(r.tabId);
      expect(view()).toEqual({ active: r.active, tinted: r.tinted, content: r.content });
      expect(mainCreated).toBe(r.content === 'main' ? 1 : 0);
    });
  }

  it('opened on the server list, a click on Main shows the card', async () => {
    const { view, clickTab } = await create('1');
    clickTab(1);
    expect(view()).toEqual({ active: [true, false], tinted: [false, true], content: 'main' });
    expect(mainCreated).toBe(1);
  });

  it('Main, servers, Main creates the card twice; a click on the active tab creates nothing', async () => {
    const { view, clickTab } = await create(null);
    clickTab(1);
    expect(view().content).toBe('main');
    clickTab(2);
    expect(view()).toMatchObject({ active: [false, true], content: 'free' });
    clickTab(1);
    expect(view().content).toBe('main');
    expect(mainCreated).toBe(2);
  });

  it('a published tab index moves only the tint', async () => {
    const { view } = await create(null);
    tabSelected.next(1);
    expect(view()).toEqual({ active: [true, false], tinted: [false, true], content: 'main' });
  });
});
