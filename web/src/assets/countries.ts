// The country table offered by the profile editor: ISO 3166-1 alpha-2 code (upper case) as
// `cca2` and the common English name as `name.common`, in the dataset's own order. The table is
// cut down from the world-countries package at build time (web/scripts/generate-sources.mjs).
export { countries } from '../app/generated/countries';
export type { Country } from '../app/generated/countries';
