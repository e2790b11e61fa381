import { environment } from '../environments/environment';
import { serviceProfile } from './generated/service-profile';

export interface AppConfigEntry {
  desc: string;
  path: string;
}

// Named URL entries; "api-path" is the service web site's root, which also prefixes the site
// pages the screens open. Its value comes from the service profile shared with the native host.
export const AppConfig: AppConfigEntry[] = [{ desc: 'api-path', path: serviceProfile.apiPath }];

export function appConfigPath(desc: string): string {
  return AppConfig.find((entry) => entry.desc === desc)?.path ?? '';
}

// Application-wide values. API_TOKEN lives in memory only and is never written to web storage.
export class AppSettings {
  static API_TOKEN: string = environment.apiToken;
  static UUID: string = environment.uuid;
  static APP_VERSION = '1.1.5';
  static SUPPORT_EMAIL: string = serviceProfile.supportEmail;
  static DEVICE_VERSION?: string;
  static PLATFORM?: string;
  static MODEL?: string;
}
