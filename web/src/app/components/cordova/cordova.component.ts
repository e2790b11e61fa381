import { Component } from '@angular/core';

@Component({
  selector: 'app-cordova',
  standalone: false,
  templateUrl: './cordova.component.html',
  styleUrl: './cordova.component.scss',
})
export class CordovaComponent {}
