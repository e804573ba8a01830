// The first screen in headless Chromium: from opening the address the program prints to the
// first screen painted, with the shipped content, beside its peer: a static copy of the same
// first screen (its markup without scripts, and the style sheet, fonts and icons the page
// fetched) served by a bare server, which is what the browser alone takes to paint that screen.
// The two take turns in rounds (each round changing which goes first), so a slow stretch of the
// machine falls on both; every round is printed, then the p50 of each and the ratio.
// Target: the program ≤ 1.25 × the static copy.
// "Painted" is the first contentful paint of the page: the answer to the opening address holds
// the window's screen as it stands, which is that paint. Beside it, when the window is live: the
// socket's first screen applied and painted (the page is inert before). And, for finding where
// the wait goes: the spawn to the address printed, the documents loaded, the requests made, and
// when the last of them ended (TRACE=1 prints each request).
// scripts/bench runs it with BENCH_BUILD set; by hand:
//   BENCH_BUILD=build/bench taskset -c 2,3 node bench/first_paint.mjs   (ROUNDS=n, TRACE=1)
import http from 'node:http';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startApp, programPath } from '../tests/e2e/harness.mjs';

const rounds = Number(process.env.ROUNDS || 8);
const trace = Boolean(process.env.TRACE);
const viewport = { width: 390, height: 844 };

function program() {
  if (process.env.BENCH_BUILD) return path.join(process.env.BENCH_BUILD, 'src', 'app', 'quillbrook');
  return programPath();
}

// Keeps, in every document of the page, its first contentful paint and the resources it
// fetched, for the bench to read once the screen is up.
function watchPaint() {
  window.__qbFirstPaint = null;
  window.__qbLive = null;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries())
      if (entry.name === 'first-contentful-paint') window.__qbFirstPaint = performance.timeOrigin + entry.startTime;
  }).observe({ type: 'paint', buffered: true });
  // The window is live once its root is neither inert nor empty: the frame after that.
  const live = () => {
    const root = document.getElementById('qb-root');
    if (window.__qbLive !== null || !root || root.hasAttribute('inert') || !root.firstElementChild) return false;
    window.__qbLive = 0;
    requestAnimationFrame(() => setTimeout(() => (window.__qbLive = performance.timeOrigin + performance.now()), 0));
    return true;
  };
  document.addEventListener('DOMContentLoaded', () => {
    if (live()) return;
    const watcher = new MutationObserver(() => live() && watcher.disconnect());
    watcher.observe(document.getElementById('qb-root'), { attributes: true, childList: true });
  });
}

// Opens `url` in a fresh context and waits for its first contentful paint. Gives the time from
// the goto to that paint (ms), the documents the page loaded, and its resources.
async function firstPaint(browser, url) {
  const context = await browser.newContext({ viewport });
  try {
    const page = await context.newPage();
    await page.addInitScript(watchPaint);
    let documents = 0;
    page.on('request', (request) => {
      if (request.resourceType() === 'document' && request.frame() === page.mainFrame()) documents++;
    });
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.__qbFirstPaint !== null && window.__qbLive, null, { timeout: 20000, polling: 5 });
    const seen = await page.evaluate(() => ({
      paint: window.__qbFirstPaint,
      live: window.__qbLive,
      origin: performance.timeOrigin,
      resources: performance.getEntriesByType('resource').map((r) => ({
        name: new URL(r.name).pathname,
        type: r.initiatorType,
        start: r.startTime,
        end: r.responseEnd,
      })),
      navigation: (({ requestStart, responseStart, responseEnd }) => ({ requestStart, responseStart, responseEnd }))(
        performance.getEntriesByType('navigation')[0] || {},
      ),
    }));
    return { millis: seen.paint - started, liveAt: seen.live - started, documentAt: seen.origin - started, documents, page, context, ...seen };
  } catch (error) {
    await context.close();
    throw error;
  }
}

// The headers a response keeps in the copy: what it is and how the browser is to treat it (its
// isolation, policy and caching), not what only the program's connection needs.
const keptHeaders = [
  'content-type',
  'cache-control',
  'content-security-policy',
  'x-content-type-options',
  'x-frame-options',
  'referrer-policy',
  'cross-origin-opener-policy',
  'cross-origin-resource-policy',
];

function headersOf(response) {
  const all = response.headers();
  return Object.fromEntries(keptHeaders.filter((name) => all[name] !== undefined).map((name) => [name, all[name]]));
}

// The static copy of a page's first screen: its markup without scripts, and the bodies of the
// style sheets, fonts and images it fetched, by path, each with the headers the program gave it
// (the page's own isolation makes the browser give it a process of its own, copy or not).
async function copyScreen(page) {
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    for (const el of copy.querySelectorAll('script, link[rel="modulepreload"], meta[name^="quillbrook"]')) el.remove();
    for (const el of copy.querySelectorAll('[inert], [data-served]')) {
      el.removeAttribute('inert');
      el.removeAttribute('data-served');
    }
    return '<!doctype html>\n' + copy.outerHTML;
  });
  const origin = new URL(page.url()).origin;
  const files = new Map();
  // The page at / answers with the headers of the opening address's answer.
  const document = await page.request.get(origin + '/');
  files.set('/', { headers: headersOf(document), body: html });
  const names = await page.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .filter((r) => !/\.m?js$/.test(new URL(r.name).pathname) && !r.name.startsWith('ws'))
      .map((r) => new URL(r.name).pathname),
  );
  for (const name of new Set(names)) {
    const response = await page.request.get(origin + name);
    if (!response.ok()) continue;
    files.set(name, { headers: headersOf(response), body: await response.body() });
  }
  return files;
}

function serveCopy(files) {
  const server = http.createServer((req, res) => {
    const file = files.get(new URL(req.url, 'http://x').pathname);
    if (!file) return res.writeHead(404).end();
    res.writeHead(200, file.headers).end(file.body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function describe(result) {
  const byEnd = [...result.resources].sort((a, b) => a.end - b.end);
  const last = byEnd[byEnd.length - 1];
  return (
    `${result.millis.toFixed(0)} ms (live at ${result.liveAt.toFixed(0)} ms; document ${result.documents}× from ${result.documentAt.toFixed(0)} ms, ` +
    `${result.resources.length} requests, last ended ${last ? (result.documentAt + last.end).toFixed(0) : '-'} ms)`
  );
}

function printTrace(label, result) {
  const { requestStart, responseStart, responseEnd } = result.navigation;
  const at = (ms) => (result.documentAt + ms).toFixed(1);
  console.log(
    `  ${label}: document from ${result.documentAt.toFixed(1)} ms (asked ${at(requestStart)}, answer ${at(responseStart)} → ${at(responseEnd)}), ` +
      `paint at ${result.millis.toFixed(1)} ms, live at ${result.liveAt.toFixed(1)} ms`,
  );
  for (const r of result.resources)
    console.log(`    ${(result.documentAt + r.start).toFixed(1).padStart(7)} → ${(result.documentAt + r.end).toFixed(1).padStart(7)}  ${r.name}`);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM_PATH || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let server = null;
try {
  // The program's own run that the copy is taken from; not counted.
  async function programRound() {
    const spawned = performance.now();
    const app = await startApp(program());
    const printed = performance.now() - spawned;
    try {
      const result = await firstPaint(browser, app.url);
      result.printed = printed;
      return { result, app };
    } catch (error) {
      await app.stop();
      throw error;
    }
  }
  {
    const { result, app } = await programRound();
    await result.page.getByText(/\S/).first().waitFor();
    server = await serveCopy(await copyScreen(result.page));
    await result.context.close();
    await app.stop();
  }
  const staticUrl = `http://127.0.0.1:${server.address().port}/`;
  const times = { program: [], copy: [] };
  for (let round = 1; round <= rounds; round++) {
    // The order alternates too, so neither always follows the other.
    const order = round % 2 ? ['program', 'copy'] : ['copy', 'program'];
    const line = [];
    for (const which of order) {
      if (which === 'program') {
        const { result, app } = await programRound();
        await result.context.close();
        await app.stop();
        times.program.push(result.millis);
        line.push(`program ${describe(result)}, address printed ${result.printed.toFixed(0)} ms after the spawn`);
        if (trace) printTrace('program', result);
      } else {
        const result = await firstPaint(browser, staticUrl);
        await result.context.close();
        times.copy.push(result.millis);
        line.push(`static copy ${describe(result)}`);
        if (trace) printTrace('static copy', result);
      }
    }
    console.log(`round ${round}: ${line.join('; ')}`);
  }
  const program50 = median(times.program);
  const copy50 = median(times.copy);
  console.log(
    `opening the address to the first screen painted, p50 of ${rounds}: program ${program50.toFixed(0)} ms, ` +
      `static copy ${copy50.toFixed(0)} ms, ratio ${(program50 / copy50).toFixed(2)} (target ≤ 1.25)`,
  );
} finally {
  if (server) server.close();
  await browser.close();
}
