// The signed-in account as the service sends it. Only these members are read; the record is
// used as received, so the members are declared, never initialised.
export class User {
  declare accessToken?: string;
  declare email?: string;
  declare passwordText?: string;
  declare vpnId?: number;
}
