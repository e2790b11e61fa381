// The adapter's plugin-style entry point. Without the adapter (no `cordova.exec`) every call is
// skipped silently, as on a page opened outside the host.
export type PluginCallback = (value: unknown) => void;

export const PLUGIN_SERVICE = 'MessageTunnelPlugin';

interface PluginHost {
  exec?: (success: PluginCallback, failure: PluginCallback, service: string, action: string, args: unknown) => void;
}

export function pluginExec(success: PluginCallback, failure: PluginCallback, action: string, args: unknown): void {
  const cordova = (window as unknown as { cordova?: PluginHost }).cordova;
  if (typeof cordova?.exec !== 'function') return;
  cordova.exec(success, failure, PLUGIN_SERVICE, action, args);
}
