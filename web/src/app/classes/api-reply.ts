import { User } from './user';
import { VpnAccount } from './vpn-account';

// A service reply. A failed call hands the reply handlers an empty array instead, which has
// none of these members, so every member is optional.
export interface ApiReply {
  completed?: boolean;
  user?: User;
  vpns?: VpnAccount[];
}
