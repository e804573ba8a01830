// The local server answers only the window that opened it.
import http from 'node:http';
import crypto from 'node:crypto';
import { execFile, spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { startApp, programPath, launchBrowser, openingAddress, assert, assertEqual } from './harness.mjs';

// One request to the app's own address; `host` replaces the Host header.
function request(app, { path = '/', host, headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: app.host, port: app.port, path, method: 'GET', headers: { Host: host || `${app.host}:${app.port}`, ...headers } },
      (res) => {
        let body = '';
        res.on('data', (c) => (body += c));
        res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }));
      },
    );
    req.on('upgrade', (res, socket) => {
      socket.destroy();
      resolve({ status: res.statusCode, headers: res.headers, body: '' });
    });
    req.on('error', reject);
    req.end();
  });
}

function upgradeHeaders(extra) {
  return {
    Connection: 'Upgrade',
    Upgrade: 'websocket',
    'Sec-WebSocket-Version': '13',
    'Sec-WebSocket-Key': crypto.randomBytes(16).toString('base64'),
    ...extra,
  };
}

// The socket key an opening address hands out: in the window's page it answers.
const socketKeyOf = (opened) => /<meta name="quillbrook-socket" content="([0-9a-f]{64})">/.exec(opened.body)?.[1];

async function withApp(run) {
  const app = await startApp(programPath());
  try {
    const opened = await request(app, { path: '/?key=' + app.key });
    const cookie = opened.headers['set-cookie'][0].split(';')[0];
    await run(app, cookie, opened);
  } finally {
    await app.stop();
  }
}

// A stand-in for xdg-open, first on PATH: for each start it records its arguments, its own
// command line as every local user can read it, the modes of the file it was given and of that
// file's folder, and a copy of the file (which goes once its key is used).
function standInOpener() {
  const dir = mkdtempSync(path.join(tmpdir(), 'qb-e2e-opener-'));
  const record = path.join(dir, 'record');
  const script = path.join(dir, 'xdg-open');
  writeFileSync(
    script,
    `#!/bin/sh
n=$(ls "${record}" 2>/dev/null | wc -l)
out="${record}/$n.tmp"
mkdir -p "$out"
printf '%s\\n' "$@" > "$out/args"
tr '\\0' ' ' < /proc/$$/cmdline > "$out/cmdline"
stat -c %a "$1" > "$out/file-mode"
stat -c %a "$(dirname "$1")" > "$out/folder-mode"
cp "$1" "$out/page"
mv "$out" "${record}/$n"
`,
  );
  chmodSync(script, 0o755);
  return {
    env: { PATH: `${dir}:${process.env.PATH}` },
    // What the opener's start number `n` recorded, once it has run.
    async started(n) {
      const out = path.join(record, String(n));
      const deadline = Date.now() + 30000;
      while (!existsSync(out)) {
        if (Date.now() > deadline) throw new Error('the browser opener was never started');
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      const read = (name) => readFileSync(path.join(out, name), 'utf8');
      return { args: read('args'), cmdline: read('cmdline'), fileMode: read('file-mode').trim(), folderMode: read('folder-mode').trim(), page: read('page') };
    },
    remove: () => rmSync(dir, { recursive: true, force: true }),
  };
}

// Runs the program as a learner does, without --no-browser, until it prints `until`.
function startWithBrowser(env, until) {
  const child = spawn(programPath(), ['--port', '0'], { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const printed = new Promise((resolve, reject) => {
    const onData = (chunk) => {
      output += chunk.toString();
      if (output.includes(until)) resolve(output);
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.on('exit', (code) => reject(new Error(`exited with ${code} before "${until}": ${output}`)));
  });
  return { child, printed };
}

export const tests = [
  {
    name: 'the opening address moves the secret into an HttpOnly SameSite=Strict cookie and answers the window with the socket key',
    run: () =>
      withApp(async (app, cookie, opened) => {
        assertEqual(opened.status, 200, 'opening address status');
        assert(socketKeyOf(opened), 'its page carries the socket key: ' + opened.body);
        assertEqual(opened.headers['cache-control'], 'no-store', 'the answer is not kept');
        const set = opened.headers['set-cookie'][0];
        assert(/HttpOnly/.test(set) && /SameSite=Strict/.test(set), 'cookie flags: ' + set);
        assert(/=[0-9a-f]{64}$/.test(cookie) && !cookie.includes(app.key), 'the cookie holds a secret the address never showed');
        const page = await request(app, { headers: { Cookie: cookie } });
        assertEqual(page.status, 200, 'page with the cookie');
        assert(!page.body.includes(socketKeyOf(opened)) && !page.body.includes('quillbrook-socket'), 'the page at / never carries the socket key');
        const csp = page.headers['content-security-policy'];
        assert(/script-src 'self'/.test(csp) && !/script-src[^;]*unsafe/.test(csp), 'strict CSP: ' + csp);
        assert(!page.headers['access-control-allow-origin'], 'no CORS');
      }),
  },
  {
    name: 'requests without the cookie or with a wrong secret get 403',
    run: () =>
      withApp(async (app, cookie, opened) => {
        const wrong = '0'.repeat(64);
        const secret = cookie.split('=')[1];
        const cases = [
          ['no cookie', { path: '/' }],
          ['no cookie, an asset', { path: '/app.js' }],
          ['no cookie, a module the page script imports', { path: '/connection.js' }],
          ['wrong key in the address', { path: '/?key=' + wrong }],
          ['the used key again', { path: '/?key=' + app.key }],
          ['the socket key as an opening key', { path: '/?key=' + socketKeyOf(opened) }],
          ["the cookie's secret as a key", { path: '/?key=' + secret }],
          ['wrong secret in the cookie', { headers: { Cookie: cookie.replace(secret, wrong) } }],
          ['cookie of another port', { headers: { Cookie: `quillbrook_1=${secret}` } }],
        ];
        for (const [label, options] of cases) assertEqual((await request(app, options)).status, 403, label);
      }),
  },
  {
    name: 'the window has a loopback address of its own, and any other Host gets 403 even with the cookie',
    run: () =>
      withApp(async (app, cookie) => {
        assert(app.host !== '127.0.0.1', 'an address other than 127.0.0.1: ' + app.host);
        const others = [
          `evil.example:${app.port}`,
          `${app.host}:${app.port + 1}`,
          `127.0.0.1:${app.port}`,
          `localhost:${app.port}`,
          `[::1]:${app.port}`,
          'localhost',
        ];
        for (const host of others) {
          assertEqual((await request(app, { host, headers: { Cookie: cookie } })).status, 403, host);
        }
        assertEqual((await request(app, { headers: { Cookie: cookie } })).status, 200, 'its own address');
      }),
  },
  {
    name: 'running quillbrook again hands out a fresh address that opens the window once',
    run: () =>
      withApp(async (app, cookie) => {
        const { stdout } = await promisify(execFile)(programPath(), ['--no-browser'], {
          env: { ...process.env, XDG_RUNTIME_DIR: app.runtimeDir },
        });
        const match = openingAddress.exec(stdout);
        assert(match && /already running/.test(stdout), 'the second start names the running window: ' + stdout);
        assertEqual(`${match[1]}:${match[2]}`, `${app.host}:${app.port}`, 'the running window');
        assert(match[3] !== app.key, 'a fresh key');
        const opened = await request(app, { path: '/?key=' + match[3] });
        assert(opened.headers['set-cookie'], 'the fresh address opens');
        assertEqual((await request(app, { path: '/?key=' + match[3] })).status, 403, 'but only once');
        assertEqual((await request(app, { headers: { Cookie: opened.headers['set-cookie'][0].split(';')[0] } })).status, 200, 'with the cookie');
        assertEqual((await request(app, { headers: { Cookie: cookie } })).status, 200, 'the first window stays open');
      }),
  },
  {
    name: 'a WebSocket from a foreign origin, without the cookie or without the socket key is refused',
    run: () =>
      withApp(async (app, cookie, opened) => {
        const own = app.origin;
        const key = { 'Sec-WebSocket-Protocol': 'quillbrook.' + socketKeyOf(opened) };
        const ok = await request(app, { path: '/ws', headers: upgradeHeaders({ Origin: own, Cookie: cookie, ...key }) });
        assertEqual(ok.status, 101, 'own origin with the cookie and the socket key');
        assertEqual(ok.headers['sec-websocket-protocol'], key['Sec-WebSocket-Protocol'], 'the answer names the offered key');
        const cases = [
          ['foreign origin', { Origin: 'http://evil.example', Cookie: cookie, ...key }],
          ['foreign origin on the same port', { Origin: `http://evil.example:${app.port}`, Cookie: cookie, ...key }],
          ['another loopback origin', { Origin: `http://127.0.0.1:${app.port}`, Cookie: cookie, ...key }],
          ['no origin', { Cookie: cookie, ...key }],
          ['no cookie', { Origin: own, ...key }],
          // What a page on another port of this address can send: the cookie, its origin faked
          // by a program, but not the key kept in the window's storage.
          ['cookie and origin without the socket key', { Origin: own, Cookie: cookie }],
          ['a wrong socket key', { Origin: own, Cookie: cookie, 'Sec-WebSocket-Protocol': 'quillbrook.' + '0'.repeat(64) }],
        ];
        for (const [label, headers] of cases) {
          const res = await request(app, { path: '/ws', headers: upgradeHeaders(headers) });
          assertEqual(res.status, 403, label);
        }
      }),
  },
  {
    name: 'in the browser the secrets leave the address bar, the socket key survives a reload, and a tab without it is sent to how to open the window again',
    run: async () => {
      const app = await startApp(programPath());
      const browser = await launchBrowser();
      try {
        const context = await browser.newContext();
        const page = await context.newPage();
        const documents = [];
        page.on('request', (request) => request.resourceType() === 'document' && documents.push(request.url()));
        await page.goto(app.url);
        await page.waitForSelector('#q2');
        assertEqual(page.url(), `${app.origin}/`, 'address after opening');
        assertEqual(documents.join(' '), app.url, 'the opening address answers the window itself, without a second load');
        assertEqual(await page.evaluate(() => document.cookie), '', 'cookie hidden from scripts');
        assert(/^[0-9a-f]{64}$/.test(await page.evaluate(() => sessionStorage.getItem('quillbrook.socket'))), 'the socket key is kept in the tab');
        assertEqual(await page.locator('meta[name="quillbrook-socket"]').count(), 0, 'and taken out of the page');
        // Back closes the first start's tutorial, then reaches the entry laid beneath the first
        // page, which the page turns into the first page again: neither shows the spent key.
        await page.goBack();
        await page.getByRole('dialog').waitFor({ state: 'detached' });
        assertEqual(page.url(), `${app.origin}/`, 'address after Back from the tutorial');
        await page.goBack();
        await page.waitForFunction(() => history.state && history.state.qb === 0);
        assertEqual(page.url(), `${app.origin}/`, 'address after Back from the first page');

        // The window comes only over the socket: after a reload it is there again.
        await page.reload();
        await page.waitForSelector('#q2');
        assertEqual(page.url(), `${app.origin}/`, 'address after a reload');

        // Another tab has the cookie but not the key: it opens no socket and says what to do.
        const other = await context.newPage();
        await other.goto(`${app.origin}/`);
        await other.getByRole('heading', { name: 'Otevři Quillbrook znovu' }).waitFor();
        assertEqual(other.url(), `${app.origin}/reopen`, 'where a tab without the key goes');

        // A used opening address answers the same page.
        const spent = await (await browser.newContext()).newPage();
        await spent.goto(app.url);
        await spent.getByRole('heading', { name: 'Otevři Quillbrook znovu' }).waitFor();
        assert(await spent.getByText('platí jen jednou').count(), 'it says the address works once');
      } finally {
        await browser.close();
        await app.stop();
      }
    },
  },
  {
    name: 'the browser is started on an owner-only page, so the opening key is on no command line',
    run: async () => {
      const opener = standInOpener();
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-e2e-'));
      const runtimeDir = mkdtempSync(path.join(tmpdir(), 'qb-e2e-run-'));
      const env = { ...opener.env, QUILLBROOK_DATA_DIR: dataDir, XDG_RUNTIME_DIR: runtimeDir };
      const first = startWithBrowser(env, 'opens in your browser');
      const browser = await launchBrowser();
      try {
        await first.printed;
        // Twice: the first start, then a second `quillbrook` that asks the running one.
        for (const n of [0, 1]) {
          if (n === 1) {
            const { stdout } = await promisify(execFile)(programPath(), [], { env: { ...process.env, ...env } });
            assert(/already running; its window opens in your browser/.test(stdout), 'the second start: ' + stdout);
          }
          const seen = await opener.started(n);
          const file = seen.args.trim();
          const forward = /url=(http:\/\/127\.[0-9.]+:\d+\/\?key=([0-9a-f]{64}))/.exec(seen.page);
          assert(forward, 'the page forwards to an opening address: ' + seen.page);
          assert(!seen.args.includes(forward[2]) && !seen.cmdline.includes(forward[2]), 'no key on the command line: ' + seen.cmdline);
          assertEqual(path.dirname(file), path.join(runtimeDir, 'quillbrook'), 'the page is in the private runtime folder');
          assertEqual(seen.fileMode, '600', 'the page is the owner\'s alone');
          assertEqual(seen.folderMode, '700', 'and so is its folder');

          const page = await (await browser.newContext()).newPage();
          await page.goto('file://' + file);
          await page.waitForSelector('#q2');
          assertEqual(page.url(), new URL(forward[1]).origin + '/', 'following it opens the window');
          assert(!existsSync(file), 'the page is gone once its key is used');
        }
      } finally {
        await browser.close();
        first.child.kill('SIGTERM');
        await new Promise((resolve) => (first.child.exitCode === null ? first.child.on('exit', resolve) : resolve()));
        opener.remove();
        rmSync(dataDir, { recursive: true, force: true });
        rmSync(runtimeDir, { recursive: true, force: true });
      }
    },
  },
];
