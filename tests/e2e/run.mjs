// Runs every *.test.mjs next to this file: each exports `tests`, a list of { name, run }.
// The files run side by side, each in a worker process of its own (E2E_WORKERS at a time, by
// default one per two cores this process may use: a browser and the program keep two cores
// busy, and tests that watch animations fail when they get less); the tests of one file run in
// order. Every test starts its own program with a data folder of its own.
// A test marked `alone: true` (one that measures how smoothly the page updates, say) runs after
// all the others, with nothing beside it to take its cores.
// A test that fails runs once more at the end, alone, in a fresh worker: its first error is
// printed either way, and the summary names every test that passed only at its second run, so
// a test that races under load shows in every log. With CI=true such a test fails the run
// unless `secondRunsAllowed` below names it: a test that needs a second run races somewhere,
// and its cause is to be mended, not hidden. A test that fails twice fails the run.
// `node run.mjs [part of a test name]` runs only the tests whose name holds it.
// Exits non-zero when any test fails.
import { fork } from 'node:child_process';
import { readdirSync, mkdirSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { here, artifacts } from './harness.mjs';

// Tests that may pass at their second run under CI=true, by their full name ("file: test"),
// each with the reason it cannot yet be mended. Keep it short; best, empty.
const secondRunsAllowed = new Map([
  // ['file: name of the test', 'why it may fail once and what would mend it'],
]);
const strictSecondRuns = process.env.CI === 'true';

const workerFlag = '--worker';
// A filter that starts with this names one test exactly (a second run of a failed test).
const exactName = '=';
const fileLabel = (file) => file.replace('.test.mjs', '');

// Sends one message to the parent and waits until it is on its way.
function report(message) {
  return new Promise((resolve) => process.send(message, resolve));
}

// In a worker: runs the tests of one file that belong to this pass (the shared one, or the one
// of tests that run alone) and reports each to the parent.
async function runFile(file, alonePass, only) {
  const { tests } = await import(pathToFileURL(path.join(here, file)).href);
  let leftForAlone = 0;
  for (const test of tests) {
    const name = `${fileLabel(file)}: ${test.name}`;
    if (only && !(only.startsWith(exactName) ? name === only.slice(exactName.length) : name.includes(only))) continue;
    if (Boolean(test.alone) !== alonePass) {
      if (test.alone) leftForAlone++;
      continue;
    }
    const started = Date.now();
    try {
      await test.run();
      await report({ name, ok: true, ms: Date.now() - started });
    } catch (error) {
      await report({ name, ok: false, ms: Date.now() - started, error: String((error && error.stack) || error) });
    }
  }
  await report({ leftForAlone });
}

// Runs one file's pass in a worker; resolves once the worker has exited. A worker that dies
// before it finishes counts as a failure of its file.
function runWorker(file, alonePass, only) {
  return new Promise((resolve) => {
    const results = [];
    let leftForAlone = 0;
    let output = '';
    const args = [workerFlag, file, alonePass ? 'alone' : 'shared', ...(only ? [only] : [])];
    const child = fork(fileURLToPath(import.meta.url), args, { stdio: ['ignore', 'pipe', 'pipe', 'ipc'] });
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.on('data', (chunk) => (output += chunk));
    child.on('message', (message) => {
      if ('leftForAlone' in message) leftForAlone = message.leftForAlone;
      else results.push(message);
    });
    child.on('close', (code, signal) => {
      const crashed = code !== 0;
      if (crashed) {
        const why = signal ? `was killed by ${signal}` : `exited with ${code}`;
        results.push({ name: `${fileLabel(file)}: worker`, ok: false, ms: 0, error: `the worker ${why}\n${output}` });
      }
      resolve({ file, results, leftForAlone, output: crashed ? '' : output });
    });
  });
}

async function runAll(only) {
  mkdirSync(artifacts, { recursive: true });
  // The largest files start first, so that a long one does not start last.
  const files = readdirSync(here)
    .filter((f) => f.endsWith('.test.mjs'))
    .sort((a, b) => statSync(path.join(here, b)).size - statSync(path.join(here, a)).size || a.localeCompare(b));
  const workers = Math.max(1, Number(process.env.E2E_WORKERS) || Math.floor(availableParallelism() / 2));
  const used = Math.min(workers, files.length);
  console.log(`${files.length} files in ${used} worker${used === 1 ? '' : 's'}`);
  const started = Date.now();
  let failed = 0;
  let passed = 0;
  // One file's lines stay together, printed when it is done. Failures wait for their second run.
  const firstFailures = [];
  const passedNames = new Set();
  function print(done, alonePass) {
    for (const result of done.results) {
      if (result.ok) {
        passed++;
        passedNames.add(result.name);
        console.log(`ok    ${result.name} (${result.ms} ms)`);
      } else {
        firstFailures.push({ file: done.file, alonePass, result });
        console.log(`FAIL  ${result.name} (runs again alone at the end)\n      ${result.error}`);
      }
    }
    if (done.output.trim()) process.stdout.write(done.output);
  }

  const filesWithAloneTests = [];
  let next = 0;
  async function takeFiles() {
    while (next < files.length) {
      const done = await runWorker(files[next++], false, only);
      print(done, false);
      if (done.leftForAlone) filesWithAloneTests.push(done.file);
    }
  }
  await Promise.all(Array.from({ length: workers }, takeFiles));
  for (const file of filesWithAloneTests.sort()) print(await runWorker(file, true, only), true);

  // Second runs, one at a time. A worker that died runs its whole file again.
  const passedSecond = [];
  for (const { file, alonePass, result } of firstFailures) {
    const crashed = result.name === `${fileLabel(file)}: worker`;
    const again = await runWorker(file, alonePass, crashed ? only : exactName + result.name);
    const failures = again.results.filter((r) => !r.ok);
    for (const r of again.results) {
      // After a crash, the tests that had passed before it are not counted twice.
      if (r.ok && !(crashed && passedNames.has(r.name))) passedSecond.push(r.name);
      if (!r.ok) console.log(`FAIL  ${r.name} (second run)\n      ${r.error}`);
    }
    if (!crashed && again.results.length === 0) console.log(`FAIL  ${result.name}: not found for its second run`);
    failed += failures.length || (again.results.length === 0 ? 1 : 0);
    if (again.output.trim()) process.stdout.write(again.output);
  }
  for (const name of passedSecond) {
    if (strictSecondRuns && !secondRunsAllowed.has(name)) {
      failed++;
      console.log(`FAIL  ${name} (passed only at its second run, which CI=true does not accept: see its first error above)`);
    } else {
      passed++;
      const allowed = secondRunsAllowed.has(name) ? `; allowed: ${secondRunsAllowed.get(name)}` : '';
      console.log(`ok    ${name} (second run: it or its worker failed once, see above${allowed})`);
    }
  }

  const second = passedSecond.length ? ` (${passedSecond.length} only at a second run: ${passedSecond.join('; ')})` : '';
  console.log(`\n${passed} passed${second}, ${failed} failed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return failed;
}

if (process.argv[2] === workerFlag) {
  await runFile(process.argv[3], process.argv[4] === 'alone', process.argv[5]);
  // Whatever a test left open (a stray timer, a socket) must not keep the worker alive.
  process.exit(0);
} else {
  const failed = await runAll(process.argv[2]);
  process.exit(failed ? 1 : 0);
}
