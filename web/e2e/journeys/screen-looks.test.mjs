// The look of the screens where it is easy to get wrong: measured in the page, and shot for the
// eye. Each shot is taken before its checks, so a failing look still leaves its picture.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openApp } from '../lib/app.mjs';
import { accounts } from '../lib/service.mjs';

let app;
before(async () => {
  // A slow dial keeps the connecting pulse on screen long enough to measure it.
  app = await openApp({ harnessEnv: { NIMO_STANDIN_DIAL_DELAY_MS: '3000' } });
  await app.start();
});
after(async () => app?.close());

test('the sign-in info cards: the register circle and plain text, no colours of their own', async () => {
  await app.page.locator('.info-card').last().scrollIntoViewIfNeeded();
  await app.shot('19-sign-in-info-cards');
  const cards = await app.page.$$eval('.info-card', (elements) =>
    elements.map((card) => {
      const spans = [...card.querySelectorAll('div > span, p > span')].map((element) => getComputedStyle(element));
      return {
        classes: [...card.querySelectorAll('[class]')].map((element) => element.className),
        // Text spans take the colour and weight of the text they stand in.
        ownColours: spans.filter((style) => style.color !== getComputedStyle(card).color && style.color !== 'rgb(102, 102, 102)').map((style) => style.color),
        bold: spans.some((style) => Number(style.fontWeight) >= 600),
      };
    }),
  );
  assert.deepEqual(cards.map((card) => card.classes), [['circle', 'arrow'], ['arrow']]);
  assert.deepEqual(cards.map((card) => card.ownColours), [[], []]);
  assert.equal(cards.some((card) => card.bold), false);
});

test('the connecting pulse is centred on the connect button', async () => {
  const { page } = app;
  await app.signIn(accounts.demo);
  await app.card().click();
  await page.locator('.pulse-wrapper.active').waitFor({ state: 'attached' });
  // Frozen at the start of a beat, with the busy overlay out of the way, for one steady picture.
  await page.evaluate(() => {
    document.getAnimations().forEach((animation) => {
      animation.pause();
      animation.currentTime = 0;
    });
    document.querySelector('#vpn-busy-overlay').style.visibility = 'hidden';
  });
  await page.locator('.connect-card').screenshot({ path: app.shotPath('20-main-pulse') });
  const centres = await page.evaluate(() => {
    const centre = (element) => {
      const box = element.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    };
    return {
      button: centre(document.querySelector('.connect-btn')),
      rings: [...document.querySelectorAll('.pulse')].map(centre),
    };
  });
  await page.evaluate(() => {
    document.getAnimations().forEach((animation) => animation.play());
    document.querySelector('#vpn-busy-overlay').style.visibility = '';
  });
  for (const ring of centres.rings) {
    assert.ok(Math.abs(ring[0] - centres.button[0]) < 1 && Math.abs(ring[1] - centres.button[1]) < 1, JSON.stringify(centres));
  }
  await page.locator('.connect-btn.connected').waitFor({ timeout: 15_000 });
  await app.waitUntilIdle();
});

test('the server list rows carry no padding of their own', async () => {
  const { page } = app;
  await app.openServerList();
  await app.shot('21-server-list-rows');
  const paddings = await page.evaluate(() => {
    const padding = (selector) => getComputedStyle(document.querySelector(selector)).padding;
    const button = document.createElement('button');
    document.body.append(button);
    const plainButton = getComputedStyle(button).padding;
    button.remove();
    return {
      name: padding('.server-name'),
      actions: padding('.server-actions'),
      badge: padding('.default-location'),
      button: padding('.icon-btn'),
      plainButton,
    };
  });
  assert.deepEqual(
    { name: paddings.name, actions: paddings.actions, badge: paddings.badge },
    { name: '0px', actions: '0px', badge: '0px' },
  );
  assert.equal(paddings.button, paddings.plainButton);
});

test('the profile form stars only Server and sets typed text in the input level', async () => {
  const { page } = app;
  await page.evaluate(() => { location.hash = '/vpn-connection'; });
  await page.locator('#vpn-connection-form').waitFor();
  await page.locator('#vpn-connection-form input').first().press('Enter');
  await page.locator('mat-error').first().waitFor();
  await app.shot('22-profile-form-marks');
  const starred = await page.$$eval('mat-form-field', (fields) =>
    fields.filter((field) => field.querySelector('.mat-mdc-form-field-required-marker')).map((field) => field.querySelector('mat-label')?.textContent.trim()),
  );
  assert.deepEqual(starred, ['Server']);
  const typography = await page.evaluate(() => {
    const style = getComputedStyle(document.querySelector('#vpn-connection-form input[formcontrolname="server"]'));
    return { size: style.fontSize, lineHeight: style.lineHeight, weight: style.fontWeight, spacing: style.letterSpacing, font: style.fontFamily };
  });
  assert.deepEqual(typography, { size: '14px', lineHeight: '15.75px', weight: '400', spacing: '1.5px', font: 'Montserrat-UltraLight' });
});
