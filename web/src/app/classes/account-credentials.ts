import { User } from './user';
import { VpnAccount } from './vpn-account';

const USER_DEFINED_PROFILE_GROUP = 1;

// Service servers carry no usable credentials: the account's are written into the record
// object itself, so the record in the published lists keeps them until sign-out empties the
// lists. A user-defined profile (group 1) connects with its own. Callers copy only when the
// connect really goes out, never before a question that may be answered "No".
export function copyAccountCredentials(record: VpnAccount, user: User | null): void {
  if (record.groupId === USER_DEFINED_PROFILE_GROUP) return;
  record.username = user?.email;
  record.password = user?.passwordText;
  record.secret = user?.passwordText;
}
