import { Component } from '@angular/core';

@Component({
  selector: 'app-overlay',
  standalone: false,
  templateUrl: './overlay.component.html',
  styleUrl: './overlay.component.scss',
})
export class OverlayComponent {}
