import { Component, OnDestroy, OnInit } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { Subscription, combineLatest } from 'rxjs';

import { VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';
import { VpnType } from '../../vpn-type.enum';
import { recordIdOf } from '../main-details/record-id';

@Component({
  selector: 'app-free-details',
  standalone: false,
  templateUrl: './free-details.component.html',
  styleUrl: './free-details.component.scss',
})
export class FreeDetailsComponent implements OnInit, OnDestroy {
  id = NaN;
  freeVpnAccounts: VpnAccount[] = [];
  details: VpnAccount | undefined;

  private subscription?: Subscription;

  constructor(
    private readonly route: ActivatedRoute,
    private readonly router: Router,
    private readonly dataService: DataService,
  ) {}

  // The router keeps this screen when only the id changes, so a new id looks the record up again
  // just as a new server list does.
  ngOnInit(): void {
    this.subscription = combineLatest([this.route.paramMap, this.dataService.freeVpns]).subscribe(
      ([params, vpns]) => {
        this.freeVpnAccounts = vpns;
        this.id = recordIdOf(params.get('id'));
        this.details = this.freeVpnAccounts.find((vpn) => vpn.id === this.id);
      },
    );
  }

  ngOnDestroy(): void {
    this.subscription?.unsubscribe();
  }

  back(): void {
    this.router.navigate(['tabs/1']);
  }

  /** The type's name; a number without one shows nothing. */
  get typeName(): string {
    const typeId = this.details?.typeId;
    return typeof typeId === 'number' ? (VpnType[typeId] ?? '') : '';
  }
}
