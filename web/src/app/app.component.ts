import { Component } from '@angular/core';

// The frame around every screen: header menu, spinner wrapper, routed screen, privacy footer.
@Component({
  selector: 'app-root',
  templateUrl: './app.component.html',
  standalone: false,
  styleUrl: './app.component.scss',
})
export class AppComponent {}
