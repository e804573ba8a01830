// What the speech and audio browser tests share: the test screen with its speech and audio
// cards, and ways to read them.
import http from 'node:http';
import { withApp, testScreenPath } from './harness.mjs';

// The test screen once its first update is on the page; `run(page, app, context)`. `initScript`
// runs in the page before its own script (a stand-in for a browser's own rule).
export const withScreen = (run, { browserArgs = [], env = {}, initScript } = {}) =>
  withApp(
    async (page, app, context) => {
      await page.getByText('Taps: 0').waitFor();
      await run(page, app, context);
    },
    { binary: testScreenPath(), env, browserArgs, initScript },
  );

export const shown = (page, value) => page.getByText(value, { exact: true }).waitFor({ state: 'attached', timeout: 15000 });
export const textOf = async (page, prefix) => (await page.getByText(new RegExp('^' + prefix)).textContent()).slice(prefix.length);
const element = (page, label) => page.locator(`audio[aria-label="${label}"]`);
export const state = (page, label) =>
  element(page, label).evaluate((a) => ({
    time: a.currentTime,
    paused: a.paused,
    rate: a.playbackRate,
    pitchKept: a.preservesPitch,
    volume: a.volume,
    src: a.getAttribute('src'),
  }));

export function fetchMedia(app, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: app.host, port: app.port, path: target, headers: { Host: `${app.host}:${app.port}`, ...headers } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

