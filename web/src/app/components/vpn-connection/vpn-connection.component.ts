import { Component } from '@angular/core';

@Component({
  selector: 'app-vpn-connection',
  standalone: false,
  templateUrl: './vpn-connection.component.html',
  styleUrl: './vpn-connection.component.scss',
})
export class VpnConnectionComponent {}
