import { Component } from '@angular/core';

@Component({
  selector: 'app-global-loader-wrapper',
  standalone: false,
  templateUrl: './global-loader-wrapper.component.html',
  styleUrl: './global-loader-wrapper.component.scss',
})
export class GlobalLoaderWrapperComponent {}
