// What the stand-ins leave on disk for the journeys to read back: their logs, and the VPN
// stand-in's phone book beside the APPDATA folder the program was given.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { settle } from './poll.mjs';

// A file one of the stand-ins writes, as text; empty while it does not exist.
export function textOf(file) {
  return existsSync(file) ? readFileSync(file, 'utf8') : '';
}

// The non-empty lines of a log one of the stand-ins appends to; none while it does not exist.
export function linesOf(file) {
  return textOf(file).split('\n').filter(Boolean);
}

// The same, once the stand-in has written at least `count` of them (or after five seconds): it
// writes a moment after the host has answered the step that made it.
export const linesOnceWritten = (file, count = 1) => settle(() => linesOf(file), (lines) => lines.length >= count);

// Where the VPN stand-in keeps its phone book under `appData`, as Windows does.
export const phonebookFolder = (appData) => join(appData, 'Microsoft', 'Network', 'Connections', 'Pbk');

// The phone book's profiles and their connection states, by profile name.
export function profileStatesIn(pbkFolder) {
  return Object.fromEntries(linesOf(join(pbkFolder, 'rasphone.state')).map((line) => line.split('\t').reverse()));
}
