import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const e2eDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const repoRoot = resolve(e2eDir, '..', '..');
// The build whose bin/ holds the harness, the app and the stand-ins.
export const buildDir = resolve(process.env.NIMO_BUILD_DIR ?? `${repoRoot}/build`);
export const outputDir = resolve(process.env.NIMO_TEST_OUTPUT ?? `${repoRoot}/build/test-output`);
export const screenshotDir = `${outputDir}/screenshots`;
