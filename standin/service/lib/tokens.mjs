import { randomBytes } from 'node:crypto';

// Bearer tokens of signed-in accounts. A token names its account and expires after the
// account's lifetime; an expired token is refused like an unknown one.
export class TokenStore {
  #tokens = new Map();
  #now;

  constructor(now = () => Date.now()) {
    this.#now = now;
  }

  issue(email, lifetimeSeconds) {
    const token = randomBytes(24).toString('base64url');
    this.#tokens.set(token, { email, expiresAt: this.#now() + lifetimeSeconds * 1000 });
    return token;
  }

  // The account e-mail for a live token, or null.
  accountOf(token) {
    const entry = this.#tokens.get(token);
    if (!entry) return null;
    if (this.#now() >= entry.expiresAt) {
      this.#tokens.delete(token);
      return null;
    }
    return entry.email;
  }
}
