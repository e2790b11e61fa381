import { Component } from '@angular/core';

@Component({
  selector: 'app-free-details',
  standalone: false,
  templateUrl: './free-details.component.html',
  styleUrl: './free-details.component.scss',
})
export class FreeDetailsComponent {}
