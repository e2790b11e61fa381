// Tiny stand-ins for the service web site's pages that the app opens in the browser.
const PAGES = {
  'register': ['Register', 'Create a VPN Nimo account.'],
  'forgot-password': ['Forgot Password', 'Request a new password for your VPN Nimo account.'],
  'logging-policy': ['Logging Policy', 'VPN Nimo keeps no logs of your traffic.'],
  'privacy': ['Privacy Terms', 'How VPN Nimo handles your data.'],
  'terms-and-conditions': ['Terms of Use', 'The terms of the VPN Nimo service.'],
};

export function sitePage(name) {
  const page = PAGES[name];
  if (!page) return null;
  const [title, text] = page;
  return `<!doctype html>\n<html lang="en"><head><meta charset="utf-8"><title>VPN Nimo - ${title}</title></head>` +
    `<body><h1>${title}</h1><p>${text}</p></body></html>\n`;
}

export const SITE_PAGE_NAMES = Object.keys(PAGES);
