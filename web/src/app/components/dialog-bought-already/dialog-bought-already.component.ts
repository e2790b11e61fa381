import { Component } from '@angular/core';

@Component({
  selector: 'app-dialog-bought-already',
  standalone: false,
  templateUrl: './dialog-bought-already.component.html',
  styleUrl: './dialog-bought-already.component.scss',
})
export class DialogBoughtAlreadyComponent {}
