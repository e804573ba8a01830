// Starts the program under test and a headless Chromium for the browser tests.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { css } from './cssClasses.mjs';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const artifacts = path.join(here, 'artifacts');

export function programPath() {
  const bin = process.env.QUILLBROOK_BIN;
  if (!bin) throw new Error('QUILLBROOK_BIN is not set');
  return bin;
}

// The test-only screen that uses every primitive of the ui layer; built next to the tests.
export function testScreenPath() {
  if (process.env.QUILLBROOK_TEST_SCREEN) return process.env.QUILLBROOK_TEST_SCREEN;
  const build = path.resolve(path.dirname(programPath()), '..', '..');
  return path.join(build, 'tests', 'e2e', 'quillbrook-test-screen');
}

// The program that shows any route of the app on a line of its standard input; built next to
// the tests.
export function routeTourPath() {
  if (process.env.QUILLBROOK_ROUTE_TOUR) return process.env.QUILLBROOK_ROUTE_TOUR;
  const build = path.resolve(path.dirname(programPath()), '..', '..');
  return path.join(build, 'tests', 'route_tour', 'quillbrook-route-tour');
}

// The address a program prints: http://127.A.B.C:PORT/?key=KEY, on a loopback address chosen
// per launch, with a key that opens the window once.
export const openingAddress = /http:\/\/(127\.\d{1,3}\.\d{1,3}\.\d{1,3}):(\d+)\/\?key=([0-9a-f]{64})/;

// Runs `binary --no-browser --port 0` and waits for the address it prints. The data folder is
// a fresh one, removed on stop, unless `dataDir` names one the caller keeps (so a second start
// sees the saved state); `env` adds to the environment. Unless `env` names one, the program
// gets a runtime folder of its own, so its link socket is its own and programs started in
// parallel never hand their window over to each other. With `stdin`, the program's standard
// input is a pipe the caller writes to (`child.stdin`).
export async function startApp(binary, { dataDir: keptDataDir, env = {}, stdin = false } = {}) {
  const dataDir = keptDataDir || mkdtempSync(path.join(tmpdir(), 'qb-e2e-'));
  const runtimeDir = env.XDG_RUNTIME_DIR ? null : mkdtempSync(path.join(tmpdir(), 'qb-e2e-run-'));
  const child = spawn(binary, ['--no-browser', '--port', '0'], {
    env: { ...process.env, QUILLBROOK_DATA_DIR: dataDir, ...(runtimeDir ? { XDG_RUNTIME_DIR: runtimeDir } : {}), ...env },
    stdio: [stdin ? 'pipe' : 'ignore', 'pipe', 'pipe'],
  });
  let output = '';
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no address printed: ' + output)), 15000);
    const onData = (chunk) => {
      output += chunk.toString();
      const match = openingAddress.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve(match[0]);
      }
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error('program exited with ' + code + ': ' + output));
    });
  });
  const parsed = new URL(url);
  return {
    child,
    url,
    host: parsed.hostname,
    port: Number(parsed.port),
    key: parsed.searchParams.get('key'),
    origin: parsed.origin,
    runtimeDir: runtimeDir || env.XDG_RUNTIME_DIR,
    async stop() {
      if (child.exitCode === null) {
        child.kill('SIGTERM');
        await new Promise((resolve) => {
          const timer = setTimeout(() => {
            child.kill('SIGKILL');
            resolve();
          }, 3000);
          child.on('exit', () => {
            clearTimeout(timer);
            resolve();
          });
        });
      }
      if (!keptDataDir) rmSync(dataDir, { recursive: true, force: true });
      if (runtimeDir) rmSync(runtimeDir, { recursive: true, force: true });
    },
  };
}

// Opens the window at an opening address, which answers the window's page with its first
// screen painted at once, inert until the socket brings the live screen: a test goes on once
// the window is live.
export async function openWindow(page, url) {
  await page.goto(url);
  await page.locator('#qb-root:not([inert]) > *').first().waitFor();
}

// The start every browser test shares: `binary` (the program unless named) started as
// `startApp` starts it (`dataDir`, `env`, `stdin`), a page on it in a browser context of its
// own at `viewport`, its window open. `context` adds options of the browser context
// (`acceptDownloads`, `reducedMotion`), `initScript` runs in the page before its own script,
// `beforeOpen(page)` is called before the window opens (to watch its requests from the first),
// and `browserArgs` asks for a browser of its own started with those switches.
// Gives { app, page, context, errors, finish, close }: `finish()` asserts that the page logged
// no error (but those `ignoreErrors` matches) and closes; `close()` only closes (the context,
// then the program), for a test that already failed.
export async function openApp({
  binary = programPath(),
  dataDir,
  env,
  stdin,
  viewport = { width: 430, height: 900 },
  context: contextOptions,
  initScript,
  beforeOpen,
  browserArgs = [],
  ignoreErrors,
} = {}) {
  const app = await startApp(binary, { dataDir, env, stdin });
  let browser = null;
  const close = async () => {
    try {
      if (browser) await browser.close();
    } finally {
      await app.stop();
    }
  };
  try {
    browser = await launchBrowser(browserArgs);
    const context = await browser.newContext({ viewport, ...contextOptions });
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    const errors = collectPageErrors(page);
    if (beforeOpen) beforeOpen(page);
    await openWindow(page, app.url);
    const finish = async () => {
      try {
        const unexpected = ignoreErrors ? errors.filter((error) => !ignoreErrors.test(error)) : errors;
        assertEqual(unexpected.join('\n'), '', 'errors on the page');
      } finally {
        await close();
      }
    };
    return { app, page, context, errors, finish, close };
  } catch (error) {
    await close();
    throw error;
  }
}

// `openApp`'s start around `run(page, app, context)`, finished however the test ends.
export async function withApp(run, options = {}) {
  const { app, page, context, finish, close } = await openApp(options);
  try {
    await run(page, app, context);
  } catch (error) {
    await close();
    throw error;
  }
  await finish();
}

// Collects the page's script errors and console errors; a test ends by asserting there were none.
export function collectPageErrors(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  return errors;
}

function startChromium(extraArgs) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...extraArgs,
    ],
  });
}

// Starting Chromium costs about as much as a short test, so the tests of one worker process
// share one browser, each in contexts of its own (a context shares no storage, cookies or
// cache with another). What a test gets behaves like a browser of its own: `close` closes the
// contexts it opened, not the shared browser, which ends with the worker process.
let sharedChromium = null;

function borrowedBrowser(browser) {
  const contexts = new Set();
  return {
    async newContext(options) {
      const context = await browser.newContext(options);
      contexts.add(context);
      return context;
    },
    async newPage(options) {
      const context = await this.newContext(options);
      return context.newPage();
    },
    version: () => browser.version(),
    async close() {
      await Promise.all([...contexts].map((context) => context.close().catch(() => {})));
      contexts.clear();
    },
  };
}

// Ends the shared browser, for a script that borrowed it outside a worker process: a browser
// still running keeps the script's process alive.
export async function closeSharedBrowser() {
  const running = sharedChromium && (await sharedChromium.catch(() => null));
  sharedChromium = null;
  if (running) await running.close().catch(() => {});
}

// `extraArgs` adds Chromium switches, such as another autoplay policy: such a browser is
// started for the caller alone.
export async function launchBrowser(extraArgs = []) {
  if (extraArgs.length) return startChromium(extraArgs);
  const running = sharedChromium && (await sharedChromium.catch(() => null));
  if (running && running.isConnected()) return borrowedBrowser(running);
  sharedChromium = startChromium([]);
  return borrowedBrowser(await sharedChromium);
}

// One choice of a group where one is picked (a colour mode, a language, a school type, a quiz
// option): a radio button, found by its name.
export const choice = (scope, name) => scope.getByRole('radio', { name, exact: true });

export function assert(condition, message) {
  if (!condition) throw new Error('assertion failed: ' + message);
}

export function assertEqual(actual, expected, message) {
  if (actual !== expected) throw new Error(`${message}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
}

// A first start opens the tutorial; most tests begin by skipping it. The sheet has two
// "Přeskočit" controls (the header's close button and the footer's text button); either closes it.
export async function skipTour(page) {
  const dialog = page.getByRole('dialog');
  await dialog.getByText('Krok 1 z 5', { exact: true }).waitFor();
  await dialog.getByRole('button', { name: 'Přeskočit', exact: true }).first().click();
  await dialog.waitFor({ state: 'detached' });
}

// The same, for a start that may not open the tutorial (a data folder where it was closed).
// The tutorial comes with the first screen, so once a tab or the tutorial is on the page the
// answer is known: a fixed wait would miss a tutorial that a busy machine shows late.
export async function skipTourIfShown(page) {
  const step = page.getByRole('dialog').getByText('Krok 1 z 5', { exact: true });
  await page.getByRole('tab').or(step).first().waitFor({ state: 'attached' });
  if (await step.count()) await skipTour(page);
}

// The streak's celebration opens on the day's first activity, in an update just after the
// activity's own. Until a page has seen it, each call waits a while for it (a fixed short wait
// missed it on a busy machine, and the sheet then blocked the next click); once it has been seen
// it cannot come again that day, so later calls only close one that is there.
const celebrated = new WeakSet();
export async function closeCelebrationIfShown(page, timeout = 2500) {
  const more = page.getByRole('dialog').getByRole('button', { name: 'Pokračovat', exact: true });
  const shown = celebrated.has(page)
    ? (await more.count()) > 0
    : await more.waitFor({ timeout }).then(() => true, () => false);
  if (!shown) return;
  celebrated.add(page);
  await more.click();
  await page.getByRole('dialog').waitFor({ state: 'detached' });
}

// The mistakes a program saved in its data folder, as stored.
export function savedMistakes(dataDir) {
  const text = execFileSync(
    'sqlite3',
    [path.join(dataDir, 'defaults.sqlite3'), "select cast(value as text) from defaults where cast(key as text) = 'quillbrook_mistakes_v1'"],
    { encoding: 'utf8' },
  );
  return JSON.parse(text.trim() || '[]');
}

// Waits until the double-press interval of the last press has passed (the page marks its root
// element while it runs): a press at the same place, or a key on the same control, is then a
// press of its own rather than the second half of a double tap or double Enter, which the page
// drops. A mouse's click needs no wait (the page lays a shield over the pressed place that
// Playwright waits for); a key pressed where the focus stays does.
export const doublePressIntervalPassed = (page) => page.locator('html:not([data-qb-held])').waitFor({ state: 'attached' });

// Waits until the window's paper is drawn in the colour `scheme` ('light' or 'dark').
export function drawnIn(page, scheme) {
  return page.waitForFunction(
    ([s, papers]) => {
      const paper = document.querySelector(papers);
      return paper && getComputedStyle(paper).colorScheme === s;
    },
    [scheme, css`.main > *`],
  );
}

// Waits until every animation and transition of the page that ends has ended, so that a
// screenshot shows where they lead rather than a frame on the way.
export function animationsEnded(page) {
  return page.waitForFunction(() =>
    document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().endTime === Infinity),
  );
}
