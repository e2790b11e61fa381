import { Component } from '@angular/core';

@Component({
  selector: 'app-free',
  standalone: false,
  templateUrl: './free.component.html',
  styleUrl: './free.component.scss',
})
export class FreeComponent {}
