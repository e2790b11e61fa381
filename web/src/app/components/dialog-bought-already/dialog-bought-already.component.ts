import { Component, EventEmitter, Inject } from '@angular/core';
import { MAT_DIALOG_DATA } from '@angular/material/dialog';

import { VpnAccount } from '../../classes';
import { DataService } from '../../services/data.service';

/**
 * The country codes of a server that stands in several countries ("de,at,ch"), or undefined when
 * the text names one country. Parts are kept as written: a blank after a comma stays in the code.
 */
export function countryCodesOf(country: string | null | undefined): string[] | undefined {
  if (country === null || country === undefined) {
    return undefined;
  }
  const parts = String(country).split(',');
  return parts.length >= 2 ? parts : undefined;
}

@Component({
  selector: 'app-dialog-bought-already',
  standalone: false,
  templateUrl: './dialog-bought-already.component.html',
  styleUrl: './dialog-bought-already.component.scss',
})
export class DialogBoughtAlreadyComponent {
  /** Delivers in a later task, so the opener handles the answer after the click has returned. */
  readonly onAdd = new EventEmitter<string>(true);
  readonly countries: string[] | undefined;

  constructor(
    @Inject(MAT_DIALOG_DATA) public readonly vpn: VpnAccount,
    private readonly dataService: DataService,
  ) {
    this.countries = countryCodesOf(vpn.country);
  }

  No(): void {
    this.onAdd.emit('No');
  }

  OpenSafari(url: string | undefined): void {
    if (url) {
      this.dataService.openSafari(url);
    }
  }
}
