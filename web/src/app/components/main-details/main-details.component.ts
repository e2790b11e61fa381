import { Component } from '@angular/core';

@Component({
  selector: 'app-main-details',
  standalone: false,
  templateUrl: './main-details.component.html',
  styleUrl: './main-details.component.scss',
})
export class MainDetailsComponent {}
