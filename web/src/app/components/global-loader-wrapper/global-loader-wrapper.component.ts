import { Component, OnDestroy, OnInit, inject } from '@angular/core';
import { MatDialog, MatDialogRef, MatDialogState } from '@angular/material/dialog';
import { Subscription } from 'rxjs';

import { DataService } from '../../services/data.service';
import { GlobalLoaderDialogComponent, SPINNER } from '../global-loader-dialog/global-loader-dialog.component';

// Shows nothing itself: opens the busy spinner on the first true of the busy flag and closes it
// on the next false. A spinner closed by other means (a confirmation closes every dialog)
// counts as gone, so the next true opens a new one.
@Component({
  selector: 'app-global-loader-wrapper',
  standalone: false,
  template: '',
})
export class GlobalLoaderWrapperComponent implements OnInit, OnDestroy {
  private readonly dataService = inject(DataService);
  private readonly dialog = inject(MatDialog);
  private subscription?: Subscription;
  private spinner?: MatDialogRef<GlobalLoaderDialogComponent>;

  loadingAnimation = false;

  ngOnInit(): void {
    this.subscription = this.dataService.loadingAnimation.subscribe((busy) => {
      this.loadingAnimation = busy;
      if (busy) this.openSpinner();
      else this.closeSpinner();
    });
  }

  ngOnDestroy(): void {
    this.subscription?.unsubscribe();
  }

  // A spinner that is closing (its close animation may still run) no longer counts as open.
  private get spinnerOpen(): boolean {
    return this.spinner?.getState() === MatDialogState.OPEN;
  }

  private openSpinner(): void {
    if (this.spinnerOpen) return;
    this.spinner = this.dialog.open(GlobalLoaderDialogComponent, {
      disableClose: true,
      data: { type: SPINNER },
    });
  }

  private closeSpinner(): void {
    if (this.spinnerOpen) this.spinner?.close();
  }
}
