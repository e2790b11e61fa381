/** A record id from a route parameter: its leading decimal digits; anything else matches no record. */
export function recordIdOf(param: string | null): number {
  return parseInt(param ?? '', 10);
}
