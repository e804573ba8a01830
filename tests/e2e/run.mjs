// Runs every *.test.mjs next to this file: each exports `tests`, a list of { name, run }.
// The files run side by side, each in a worker process of its own (E2E_WORKERS at a time, by
// default one per core this process may use); the tests of one file run in order. Every test
// starts its own program with a data folder of its own, so no two workers share one.
// `node run.mjs [part of a test name]` runs only the tests whose name holds it.
// Exits non-zero when any test fails.
import { fork } from 'node:child_process';
import { readdirSync, mkdirSync, statSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { here, artifacts } from './harness.mjs';

const workerFlag = '--worker';

// Sends one result to the parent and waits until it is on its way.
function report(result) {
  return new Promise((resolve) => process.send(result, resolve));
}

// In a worker: runs the tests of one file and reports each to the parent.
async function runFile(file, only) {
  const { tests } = await import(pathToFileURL(path.join(here, file)).href);
  for (const test of tests) {
    const name = `${file.replace('.test.mjs', '')}: ${test.name}`;
    if (only && !name.includes(only)) continue;
    const started = Date.now();
    try {
      await test.run();
      await report({ name, ok: true, ms: Date.now() - started });
    } catch (error) {
      await report({ name, ok: false, ms: Date.now() - started, error: String((error && error.stack) || error) });
    }
  }
}

// Runs one file in a worker; resolves with its results once the worker has exited. A worker that
// dies before it finishes counts as a failure of its file.
function runWorker(file, only) {
  return new Promise((resolve) => {
    const results = [];
    let output = '';
    const args = [workerFlag, file, ...(only ? [only] : [])];
    const child = fork(fileURLToPath(import.meta.url), args, { stdio: ['ignore', 'pipe', 'pipe', 'ipc'] });
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.on('data', (chunk) => (output += chunk));
    child.on('message', (result) => results.push(result));
    child.on('close', (code, signal) => {
      const crashed = code !== 0;
      if (crashed) {
        const why = signal ? `was killed by ${signal}` : `exited with ${code}`;
        results.push({ name: `${file.replace('.test.mjs', '')}: worker`, ok: false, ms: 0, error: `the worker ${why}\n${output}` });
      }
      resolve({ results, output: crashed ? '' : output });
    });
  });
}

async function runAll(only) {
  mkdirSync(artifacts, { recursive: true });
  // The largest files start first, so that a long one does not start last.
  const files = readdirSync(here)
    .filter((f) => f.endsWith('.test.mjs'))
    .sort((a, b) => statSync(path.join(here, b)).size - statSync(path.join(here, a)).size || a.localeCompare(b));
  const workers = Math.max(1, Number(process.env.E2E_WORKERS) || availableParallelism());
  console.log(`${files.length} files in ${Math.min(workers, files.length)} workers`);
  const started = Date.now();
  let failed = 0;
  let passed = 0;
  let next = 0;
  async function takeFiles() {
    while (next < files.length) {
      const file = files[next++];
      const { results, output } = await runWorker(file, only);
      // One file's lines stay together, printed when it is done.
      for (const result of results) {
        if (result.ok) {
          passed++;
          console.log(`ok    ${result.name} (${result.ms} ms)`);
        } else {
          failed++;
          console.log(`FAIL  ${result.name}\n      ${result.error}`);
        }
      }
      // What the tests printed themselves.
      if (output.trim()) process.stdout.write(output);
    }
  }
  await Promise.all(Array.from({ length: workers }, takeFiles));
  console.log(`\n${passed} passed, ${failed} failed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  return failed;
}

if (process.argv[2] === workerFlag) {
  await runFile(process.argv[3], process.argv[4]);
  // Whatever a test left open (a stray timer, a socket) must not keep the worker alive.
  process.exit(0);
} else {
  const failed = await runAll(process.argv[2]);
  process.exit(failed ? 1 : 0);
}
