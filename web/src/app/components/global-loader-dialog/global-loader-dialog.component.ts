import { Component } from '@angular/core';

@Component({
  selector: 'app-global-loader-dialog',
  standalone: false,
  templateUrl: './global-loader-dialog.component.html',
  styleUrl: './global-loader-dialog.component.scss',
})
export class GlobalLoaderDialogComponent {}
