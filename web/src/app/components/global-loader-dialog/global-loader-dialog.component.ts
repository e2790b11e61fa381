import { Component, EventEmitter, Output, inject } from '@angular/core';
import { MAT_DIALOG_DATA } from '@angular/material/dialog';

import { GlobalLoaderDialogData } from '../../classes/dialog-data';

export const SPINNER = 1;
export const CONFIRMATION = 2;
export const WARNING = 6;

// Draws the busy spinner (type 1), the yes/no confirmation about one record (type 2) and the
// warning (type 6). It never closes itself: its opener acts on the answer and closes it.
@Component({
  selector: 'app-global-loader-dialog',
  standalone: false,
  templateUrl: './global-loader-dialog.component.html',
  styleUrl: './global-loader-dialog.component.scss',
})
export class GlobalLoaderDialogComponent {
  private readonly data = inject<Partial<GlobalLoaderDialogData>>(MAT_DIALOG_DATA, {
    optional: true,
  });

  // Asynchronous: a subscriber hears the answer in a later task, after the click has returned.
  @Output() onAdd = new EventEmitter<string>(true);

  globalLoaderType: number | undefined = this.data?.type;
  title = this.data?.title ?? '';
  message = this.data?.message ?? '';
  vpnName = this.data?.vpnName ?? '';
  readonly messageParams = { param1: this.vpnName };

  return(answer: string): void {
    this.onAdd.emit(answer);
  }
}
