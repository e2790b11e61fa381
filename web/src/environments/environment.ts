// Build settings. apiToken is the bearer token sent before any sign-in; uuid is the device id
// sent until the start screen replaces it with the adapter's.
export const environment = {
  production: false,
  apiToken: '',
  uuid: 'desktop-00000',
};
