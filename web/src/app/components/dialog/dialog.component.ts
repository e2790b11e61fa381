import { Component, inject } from '@angular/core';
import { MAT_DIALOG_DATA, MatDialogRef } from '@angular/material/dialog';

import { DialogData } from '../../classes/dialog-data';

// A ready-made message (the failed sign-in): title and text arrive translated.
@Component({
  selector: 'app-dialog',
  standalone: false,
  templateUrl: './dialog.component.html',
  styleUrl: './dialog.component.scss',
})
export class DialogComponent {
  private readonly dialogRef = inject<MatDialogRef<DialogComponent, string>>(MatDialogRef);
  readonly data = inject<DialogData>(MAT_DIALOG_DATA);

  Yes(): void {
    this.dialogRef.close('Yes');
  }

  No(): void {
    this.dialogRef.close('No');
  }

  Return(): void {
    this.dialogRef.close('Return');
  }
}
