import { Component } from '@angular/core';
import { Router } from '@angular/router';

@Component({
  selector: 'app-loader',
  standalone: false,
  templateUrl: './loader.component.html',
  styleUrl: './loader.component.scss',
})
export class LoaderComponent {
  // Kept as a value so that template formatting cannot trim its blanks.
  readonly waitingText = ' Loader Connecting with Server, please wait. ';
  errorMsg: string | null = null;

  constructor(private readonly router: Router) {
    console.log(navigator.userAgent, 'LoaderComponent');
  }

  go2Tabs(): void {
    this.router.navigate(['tabs']);
  }
}
