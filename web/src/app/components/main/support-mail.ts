// The prepared support e-mail: a mailto address with a time-stamped subject and a body that
// names the account, the application version and the platform.
export interface SupportMailFacts {
  supportEmail: string;
  userEmail: string | undefined;
  appVersion: string;
  platform: string | undefined;
  now: Date;
}

export function supportMailAddress(facts: SupportMailFacts): string {
  const subject = 'VPN Support - ' + facts.now.toISOString();
  const body = [
    '',
    'Hello,',
    '',
    'I have an issue with:',
    '',
    '[Please describe your issue here]',
    '',
    'email/id: ' + (facts.userEmail ?? ''),
    'version: ' + facts.appVersion,
    'platform: ' + (facts.platform ?? ''),
    'Thank you.',
  ].join('\n');
  return (
    'mailto:' +
    facts.supportEmail +
    '?subject=' +
    encodeURIComponent(subject) +
    '&body=' +
    encodeURIComponent(body)
  );
}
