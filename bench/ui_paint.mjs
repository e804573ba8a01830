// Tap to paint in headless Chromium, measured in the page: from the pointer event to the first
// frame painted after the update it caused arrived. In one run, on the same page:
// - the program answering the tap;
// - a bare WebSocket echo server answering it with the same update (the floor a server reaches);
// - the page answering itself at once, without a round trip (what a local change reaches).
// Taps are pressed as a person presses: the pointer already rests on the button, the button is
// held about 60 ms, and taps are spaced, never back to back. The modes take turns in rounds, so
// a slow stretch of the machine falls on all of them. Prints p50 and p95 of each and the ratios.
// scripts/bench runs it with BENCH_BUILD set; by hand: BENCH_BUILD=build/bench node bench/ui_paint.mjs
import crypto from 'node:crypto';
import http from 'node:http';
import path from 'node:path';
import { startApp, testScreenPath, launchBrowser, closeSharedBrowser, openWindow } from '../tests/e2e/harness.mjs';

function screenPath() {
  if (process.env.BENCH_BUILD) return path.join(process.env.BENCH_BUILD, 'bench', 'ui-paint-screen');
  return testScreenPath();
}

const taps = Number(process.env.TAPS || 60);
const rounds = Number(process.env.ROUNDS || 4);
const holdMs = 60;

// The update that answers a tap: the program's own answer to an earlier tap, with the count and
// the acknowledged event changed.
function answer(template, message) {
  let tap;
  try {
    tap = JSON.parse(message);
  } catch {
    return null;
  }
  if (tap.t !== 'tap') return null;
  template.count += 1;
  const update = JSON.parse(template.json.split(template.shown).join('Taps: ' + template.count));
  update.ack = tap.s;
  return JSON.stringify(update);
}

// A WebSocket server with nothing behind it but `reply`: the handshake, unmasking of the
// client's frames and a text frame back.
function startEchoServer(reply) {
  const server = http.createServer((req, res) => res.writeHead(404).end());
  server.on('upgrade', (req, socket) => {
    const accept = crypto
      .createHash('sha1')
      .update(req.headers['sec-websocket-key'] + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11')
      .digest('base64');
    socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
      `Sec-WebSocket-Accept: ${accept}\r\n\r\n`);
    socket.setNoDelay(true);
    let pending = Buffer.alloc(0);
    socket.on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (;;) {
        if (pending.length < 2) return;
        const opcode = pending[0] & 0x0f;
        let length = pending[1] & 0x7f;
        let at = 2;
        if (length === 126) {
          if (pending.length < 4) return;
          length = pending.readUInt16BE(2);
          at = 4;
        } else if (length === 127) {
          if (pending.length < 10) return;
          length = Number(pending.readBigUInt64BE(2));
          at = 10;
        }
        if (pending.length < at + 4 + length) return;
        const mask = pending.subarray(at, at + 4);
        const payload = Buffer.from(pending.subarray(at + 4, at + 4 + length));
        for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i % 4];
        pending = pending.subarray(at + 4 + length);
        if (opcode === 8) {
          socket.end();
          return;
        }
        if (opcode !== 1) continue;
        const text = reply(payload.toString('utf8'));
        if (!text) continue;
        const body = Buffer.from(text, 'utf8');
        const head = body.length < 126 ? Buffer.from([0x81, body.length]) : Buffer.alloc(4);
        if (body.length >= 126) {
          head[0] = 0x81;
          head[1] = 126;
          head.writeUInt16BE(body.length, 2);
        }
        socket.write(Buffer.concat([head, body]));
      }
    });
    socket.on('error', () => {});
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Routes the page's socket by mode: to the program, to the echo server, or answered in the page.
// Every message the page receives is kept, so the program's answer to a tap can be copied.
function routeSocket() {
  const Native = window.WebSocket;
  window.__qbMode = 'program';
  window.__qbReceived = [];
  class Routed extends Native {
    constructor(url, protocols) {
      super(url, protocols);
      window.__qbSocket = this;
      this.addEventListener('message', (event) => window.__qbReceived.push(event.data));
    }
    send(data) {
      if (window.__qbMode === 'echo' && window.__qbEcho) return window.__qbEcho.send(data);
      if (window.__qbMode === 'local') {
        const update = window.__qbAnswer(data);
        if (update) queueMicrotask(() => this.dispatchEvent(new MessageEvent('message', { data: update })));
        return undefined;
      }
      return super.send(data);
    }
  }
  window.WebSocket = Routed;
  window.__qbConnectEcho = (url) =>
    new Promise((resolve) => {
      const echo = new Native(url);
      echo.onmessage = (event) => window.__qbSocket.dispatchEvent(new MessageEvent('message', { data: event.data }));
      echo.onopen = () => {
        window.__qbEcho = echo;
        resolve();
      };
    });
}

const percentile = (samples, q) => samples[Math.min(samples.length - 1, Math.floor(samples.length * q))];

const app = await startApp(screenPath());
const browser = await launchBrowser();
let echo;
try {
  // The echo server is another port: the page's own policy would refuse it.
  const context = await browser.newContext({ viewport: { width: 430, height: 900 }, bypassCSP: true });
  const page = await context.newPage();
  await page.addInitScript(routeSocket);
  // The page keeps its tap-to-paint times only when asked.
  await page.addInitScript(() => (window.__qbPaint = []));
  await openWindow(page, app.url);
  await page.getByText('Taps: 0').waitFor();
  const button = page.getByRole('button', { name: 'Add', exact: true });
  const samples = { program: [], echo: [], local: [], programTicking: [] };

  async function tapOnce() {
    const before = await page.evaluate(() => window.__qbPaint.length);
    await page.mouse.down();
    await page.waitForTimeout(holdMs);
    await page.mouse.up();
    await page.waitForFunction((n) => window.__qbPaint.length > n, before);
    // A person's next tap comes a while later.
    await page.waitForTimeout(120 + Math.random() * 120);
  }

  async function measure(mode, count) {
    await page.evaluate((m) => (window.__qbMode = m), mode === 'programTicking' ? 'program' : mode);
    await button.hover();
    await page.evaluate(() => (window.__qbPaint.length = 0));
    for (let i = 0; i < count; i++) await tapOnce();
    await page.waitForTimeout(100);
    samples[mode].push(...(await page.evaluate(() => window.__qbPaint.slice())));
  }

  await measure('programTicking', taps);
  await page.getByRole('switch', { name: 'Run the ticker' }).click();
  await page.waitForTimeout(200);

  // The program's answer to one more tap, as the template of the other two.
  await button.hover();
  await page.evaluate(() => (window.__qbReceived.length = 0));
  await tapOnce();
  const shown = (await page.locator('text=/^Taps: \\d+$/').first().textContent()).trim();
  const json = await page.evaluate((text) => window.__qbReceived.filter((m) => m.includes(text)).pop(), shown);
  if (!json) throw new Error('no update of the tap count was received');
  const template = { json, shown, count: Number(shown.slice('Taps: '.length)) };
  echo = await startEchoServer((message) => answer(template, message));
  await page.evaluate(({ json: j, shown: s, answer: source }) => {
    const state = { json: j, shown: s, count: Number(s.slice('Taps: '.length)) };
    const answerIn = new Function('template', 'message', 'return (' + source + ')(template, message);');
    window.__qbAnswer = (message) => answerIn(state, message);
  }, { json, shown, answer: answer.toString() });
  await page.evaluate((url) => window.__qbConnectEcho(url), `ws://127.0.0.1:${echo.address().port}`);

  for (let round = 0; round < rounds; round++) {
    for (const mode of ['program', 'echo', 'local']) await measure(mode, Math.ceil(taps / rounds));
  }

  const nodes = await page.evaluate(() => document.querySelectorAll('#qb-root *').length);
  const stats = {};
  for (const [mode, list] of Object.entries(samples)) {
    list.sort((a, b) => a - b);
    stats[mode] = { p50: percentile(list, 0.5), p95: percentile(list, 0.95), n: list.length };
  }
  const label = {
    programTicking: 'program, a 0.04 s ticker updating the page',
    program: 'program, page otherwise idle',
    echo: 'bare echo server, same page',
    local: 'local change in the page',
  };
  console.log(`tap to paint on a page of ${nodes} elements (pointer resting on the button, ${holdMs} ms hold):`);
  for (const mode of ['programTicking', 'program', 'echo', 'local']) {
    const s = stats[mode];
    console.log(`  ${label[mode]}: ${s.n} taps, p50 ${s.p50.toFixed(1)} ms, p95 ${s.p95.toFixed(1)} ms`);
  }
  const ratio = (a, b, q) => (stats[a][q] / stats[b][q]).toFixed(2);
  console.log(`  program / echo server: p50 ${ratio('program', 'echo', 'p50')}x, p95 ${ratio('program', 'echo', 'p95')}x`);
  console.log(`  program / local change: p50 ${ratio('program', 'local', 'p50')}x, p95 ${ratio('program', 'local', 'p95')}x`);
  console.log(`  echo server / local change: p50 ${ratio('echo', 'local', 'p50')}x, p95 ${ratio('echo', 'local', 'p95')}x`);
} finally {
  if (echo) echo.close();
  await browser.close();
  await closeSharedBrowser();
  await app.stop();
}
