import { existsSync, readFileSync } from 'node:fs';

// The non-empty lines of a log one of the stand-ins appends to; none while it does not exist.
export function linesOf(file) {
  return existsSync(file) ? readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
}
