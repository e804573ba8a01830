// Runs every *.test.mjs next to this file: each exports `tests`, a list of { name, run }.
// Exits non-zero when any test fails.
import { readdirSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { here, artifacts } from './harness.mjs';

mkdirSync(artifacts, { recursive: true });
const only = process.argv[2];
const files = readdirSync(here).filter((f) => f.endsWith('.test.mjs')).sort();
let failed = 0;
let passed = 0;
for (const file of files) {
  const { tests } = await import(pathToFileURL(path.join(here, file)).href);
  for (const test of tests) {
    const name = `${file.replace('.test.mjs', '')}: ${test.name}`;
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      await test.run();
      passed++;
      console.log(`ok    ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      failed++;
      console.log(`FAIL  ${name}\n      ${(error && error.stack) || error}`);
    }
  }
}
console.log(`\n${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
