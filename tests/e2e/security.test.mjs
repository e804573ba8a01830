// The local server answers only the window that opened it.
import http from 'node:http';
import crypto from 'node:crypto';
import { execFile } from 'node:child_process';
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

export const tests = [
  {
    name: 'the opening address moves the secret into an HttpOnly SameSite=Strict cookie',
    run: () =>
      withApp(async (app, cookie, opened) => {
        assertEqual(opened.status, 303, 'opening address status');
        assertEqual(opened.headers.location, '/', 'redirect target');
        const set = opened.headers['set-cookie'][0];
        assert(/HttpOnly/.test(set) && /SameSite=Strict/.test(set), 'cookie flags: ' + set);
        assert(/=[0-9a-f]{64}$/.test(cookie) && !cookie.includes(app.key), 'the cookie holds a secret the address never showed');
        const page = await request(app, { headers: { Cookie: cookie } });
        assertEqual(page.status, 200, 'page with the cookie');
        const csp = page.headers['content-security-policy'];
        assert(/script-src 'self'/.test(csp) && !/script-src[^;]*unsafe/.test(csp), 'strict CSP: ' + csp);
        assert(!page.headers['access-control-allow-origin'], 'no CORS');
      }),
  },
  {
    name: 'requests without the cookie or with a wrong secret get 403',
    run: () =>
      withApp(async (app, cookie) => {
        const wrong = '0'.repeat(64);
        const secret = cookie.split('=')[1];
        const cases = [
          ['no cookie', { path: '/' }],
          ['no cookie, an asset', { path: '/app.js' }],
          ['wrong key in the address', { path: '/?key=' + wrong }],
          ['the used key again', { path: '/?key=' + app.key }],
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
        assertEqual(opened.status, 303, 'the fresh address opens');
        assertEqual((await request(app, { path: '/?key=' + match[3] })).status, 403, 'but only once');
        assertEqual((await request(app, { headers: { Cookie: opened.headers['set-cookie'][0].split(';')[0] } })).status, 200, 'with the cookie');
        assertEqual((await request(app, { headers: { Cookie: cookie } })).status, 200, 'the first window stays open');
      }),
  },
  {
    name: 'a WebSocket from a foreign origin or without the cookie is refused',
    run: () =>
      withApp(async (app, cookie) => {
        const own = app.origin;
        const ok = await request(app, { path: '/ws', headers: upgradeHeaders({ Origin: own, Cookie: cookie }) });
        assertEqual(ok.status, 101, 'own origin with the cookie');
        const cases = [
          ['foreign origin', { Origin: 'http://evil.example', Cookie: cookie }],
          ['foreign origin on the same port', { Origin: `http://evil.example:${app.port}`, Cookie: cookie }],
          ['another loopback origin', { Origin: `http://127.0.0.1:${app.port}`, Cookie: cookie }],
          ['no origin', { Cookie: cookie }],
          ['no cookie', { Origin: own }],
        ];
        for (const [label, headers] of cases) {
          const res = await request(app, { path: '/ws', headers: upgradeHeaders(headers) });
          assertEqual(res.status, 403, label);
        }
      }),
  },
  {
    name: 'in the browser the secret leaves the address bar and the cookie is out of reach of scripts',
    run: async () => {
      const app = await startApp(programPath());
      const browser = await launchBrowser();
      try {
        const page = await browser.newPage();
        await page.goto(app.url);
        await page.waitForSelector('#q2');
        assertEqual(page.url(), `${app.origin}/`, 'address after opening');
        assertEqual(await page.evaluate(() => document.cookie), '', 'cookie hidden from scripts');
      } finally {
        await browser.close();
        await app.stop();
      }
    },
  },
];
