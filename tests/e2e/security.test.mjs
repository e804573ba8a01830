// The local server answers only the window that opened it.
import http from 'node:http';
import crypto from 'node:crypto';
import { startApp, programPath, launchBrowser, assert, assertEqual } from './harness.mjs';

function request(port, { path = '/', host, headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      { host: '127.0.0.1', port, path, method: 'GET', headers: { Host: host || `127.0.0.1:${port}`, ...headers } },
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
    const opened = await request(app.port, { path: '/?key=' + app.key });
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
        assert(cookie.endsWith('=' + app.key), 'cookie carries the secret');
        const page = await request(app.port, { headers: { Cookie: cookie } });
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
        const cases = [
          ['no cookie', { path: '/' }],
          ['no cookie, an asset', { path: '/app.js' }],
          ['wrong secret in the address', { path: '/?key=' + wrong }],
          ['wrong secret in the cookie', { headers: { Cookie: cookie.replace(app.key, wrong) } }],
          ['cookie of another port', { headers: { Cookie: `quillbrook_1=${app.key}` } }],
        ];
        for (const [label, options] of cases) assertEqual((await request(app.port, options)).status, 403, label);
      }),
  },
  {
    name: 'a foreign Host header gets 403 even with the cookie',
    run: () =>
      withApp(async (app, cookie) => {
        for (const host of [`evil.example:${app.port}`, `127.0.0.1:${app.port + 1}`, 'localhost']) {
          assertEqual((await request(app.port, { host, headers: { Cookie: cookie } })).status, 403, host);
        }
        assertEqual((await request(app.port, { host: `localhost:${app.port}`, headers: { Cookie: cookie } })).status, 200, 'localhost');
      }),
  },
  {
    name: 'a WebSocket from a foreign origin or without the cookie is refused',
    run: () =>
      withApp(async (app, cookie) => {
        const own = `http://127.0.0.1:${app.port}`;
        const ok = await request(app.port, { path: '/ws', headers: upgradeHeaders({ Origin: own, Cookie: cookie }) });
        assertEqual(ok.status, 101, 'own origin with the cookie');
        const cases = [
          ['foreign origin', { Origin: 'http://evil.example', Cookie: cookie }],
          ['foreign origin on the same port', { Origin: `http://evil.example:${app.port}`, Cookie: cookie }],
          ['no origin', { Cookie: cookie }],
          ['no cookie', { Origin: own }],
        ];
        for (const [label, headers] of cases) {
          const res = await request(app.port, { path: '/ws', headers: upgradeHeaders(headers) });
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
        assertEqual(page.url(), `http://127.0.0.1:${app.port}/`, 'address after opening');
        assertEqual(await page.evaluate(() => document.cookie), '', 'cookie hidden from scripts');
      } finally {
        await browser.close();
        await app.stop();
      }
    },
  },
];
