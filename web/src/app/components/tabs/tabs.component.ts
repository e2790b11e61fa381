import { Component, OnDestroy, OnInit, inject } from '@angular/core';
import { ActivatedRoute } from '@angular/router';
import { Subscription } from 'rxjs';

import { DataService } from '../../services/data.service';

export const TABS = [
  { number: 1, labelKey: 'tabs.main.name' },
  { number: 2, labelKey: 'tabs.free.name' },
] as const;

// The tab bar. It opens on the tab its route names (tabs/1, back from a server's details, is the
// server list) and tints that label; after that clicks choose the content, and the state
// service's tab stream only moves the tint.
@Component({
  selector: 'app-tabs',
  standalone: false,
  templateUrl: './tabs.component.html',
  styleUrl: './tabs.component.scss',
})
export class TabsComponent implements OnInit, OnDestroy {
  private readonly route = inject(ActivatedRoute);
  private readonly dataService = inject(DataService);
  private tabSubscription?: Subscription;

  readonly tabs = TABS;
  clickedTabIndex = 1;
  // 0-based; NaN on the route without a parameter, so no label is tinted there.
  selectedTabIndex = NaN;

  ngOnInit(): void {
    this.selectedTabIndex = parseInt(this.route.snapshot.paramMap.get('tabId') ?? '', 10);
    const named = this.tabs.find((tab) => tab.number === this.selectedTabIndex + 1);
    if (named) this.clickedTabIndex = named.number;
    this.tabSubscription = this.dataService.navigationTabSelected.subscribe(
      (index) => (this.selectedTabIndex = index),
    );
  }

  ngOnDestroy(): void {
    this.tabSubscription?.unsubscribe();
  }

  onClickTab(tabNumber: number): void {
    this.clickedTabIndex = tabNumber;
  }
}
