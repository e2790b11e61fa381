import { Component, OnDestroy, OnInit } from '@angular/core';
import { ActivatedRoute, Router } from '@angular/router';
import { Subscription } from 'rxjs';

import { VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';
import { VpnType } from '../../vpn-type.enum';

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

  ngOnInit(): void {
    this.subscription = this.dataService.freeVpns.subscribe((vpns) => {
      this.freeVpnAccounts = vpns;
      this.findRecord();
    });
    this.findRecord();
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

  private findRecord(): void {
    this.id = parseInt(this.route.snapshot.paramMap.get('id') ?? '', 10);
    this.details = this.freeVpnAccounts.find((vpn) => vpn.id === this.id);
  }
}
