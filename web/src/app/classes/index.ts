export * from './account-credentials';
export * from './api-reply';
export * from './dialog-data';
export * from './form-entry';
export * from './steps';
export * from './user';
export * from './vpn-account';
export * from './vpn-proxy';
