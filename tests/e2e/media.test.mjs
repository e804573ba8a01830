// Speech and audio through the real page: an audio element the program drives, its reports,
// and the media the window serves.
import http from 'node:http';
import { startApp, testScreenPath, collectPageErrors, launchBrowser, assert, assertEqual } from './harness.mjs';

async function withScreen(run, { browserArgs = [], env = {} } = {}) {
  const app = await startApp(testScreenPath(), { env });
  const browser = await launchBrowser(browserArgs);
  try {
    const context = await browser.newContext({ viewport: { width: 430, height: 900 } });
    const page = await context.newPage();
    const errors = collectPageErrors(page);
    await page.goto(app.url);
    await page.getByText('Taps: 0').waitFor();
    await run(page, app, context);
    assertEqual(errors.join('\n'), '', 'errors on the page');
  } finally {
    await browser.close();
    await app.stop();
  }
}

const shown = (page, value) => page.getByText(value, { exact: true }).waitFor({ state: 'attached', timeout: 15000 });
const textOf = async (page, prefix) => (await page.getByText(new RegExp('^' + prefix)).textContent()).slice(prefix.length);
const element = (page, label) => page.locator(`audio[aria-label="${label}"]`);
const state = (page, label) =>
  element(page, label).evaluate((a) => ({
    time: a.currentTime,
    paused: a.paused,
    rate: a.playbackRate,
    pitchKept: a.preservesPitch,
    volume: a.volume,
    src: a.getAttribute('src'),
  }));

function fetchMedia(app, target, headers = {}) {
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

export const tests = [
  {
    name: 'a tap speaks Czech, English and German, and each word is heard in order to the end',
    run: () =>
      withScreen(async (page) => {
        const cases = [
          // The emoji before "dál" is two UTF-16 units: a word past it is still found.
          { button: 'Speak Czech', last: 'česky', words: 7 },
          { button: 'Speak English', last: 'café', words: 7 },
          { button: 'Speak German', last: 'Maß', words: 6 },
        ];
        for (const c of cases) {
          await page.getByRole('button', { name: c.button }).click();
          await shown(page, 'Speech: finished');
          assertEqual(await textOf(page, 'Word: '), c.last, c.button + ': the last word heard');
          const heard = Number(await textOf(page, 'Words heard: '));
          assert(heard >= c.words, `${c.button}: ${heard} words heard`);
          assertEqual((await state(page, 'Speech audio')).src, null, c.button + ': the finished speech leaves no source');
        }
      }),
  },
  {
    name: 'speech pauses, resumes and stops, and words come as it plays',
    run: () =>
      withScreen(async (page) => {
        await page.getByRole('button', { name: 'Speak the listening text' }).click();
        const words = async () => Number(await textOf(page, 'Words heard: '));
        await page.waitForFunction(() => /Words heard: ([3-9]|\d\d)/.test(document.body.textContent));
        await page.getByRole('button', { name: 'Pause speech' }).click();
        await page.waitForFunction(() => document.querySelector('audio[aria-label="Speech audio"]').paused);
        const held = await words();
        await page.waitForTimeout(600);
        assertEqual(await words(), held, 'no words while paused');
        await page.getByRole('button', { name: 'Resume speech' }).click();
        await page.waitForFunction((n) => Number(/Words heard: (\d+)/.exec(document.body.textContent)[1]) > n + 1, held);
        await page.getByRole('button', { name: 'Stop speech' }).click();
        await shown(page, 'Speech: cancelled');
        assertEqual((await state(page, 'Speech audio')).paused, true, 'stopped speech is silent');
      }),
  },
  {
    name: 'a media file plays, reports its position, pauses, resumes, seeks, changes rate and volume, and ends',
    run: () =>
      withScreen(async (page) => {
        // When the page sends each position report.
        await page.evaluate(() => {
          window.__positions = [];
          const send = WebSocket.prototype.send;
          WebSocket.prototype.send = function (data) {
            if (String(data).includes('"k":"position"')) window.__positions.push(performance.now());
            return send.call(this, data);
          };
        });
        await page.getByRole('button', { name: 'Load tone' }).click();
        await shown(page, 'Tone: loaded');
        await shown(page, 'Tone length: 3.0 s');
        await page.getByRole('button', { name: 'Play tone' }).click();
        await shown(page, 'Tone: playing');
        await page.waitForTimeout(800);
        const playing = await state(page, 'Tone audio');
        assert(!playing.paused && playing.time > 0.4, 'the tone plays: ' + JSON.stringify(playing));
        assert(Number.parseFloat(await textOf(page, 'Tone at: ')) > 0.3, 'positions reach the program');
        // At least every 100 ms while it plays: the browser's own timeupdate would give ~250 ms.
        const sent = await page.evaluate(() => window.__positions);
        const gaps = sent.slice(1).map((t, i) => t - sent[i]).sort((a, b) => a - b);
        assert(gaps.length >= 6, 'positions reported: ' + gaps.length);
        assert(gaps[Math.floor(gaps.length * 0.9)] <= 100, 'position gaps: ' + gaps.map((g) => g.toFixed(0)).join(' '));

        await page.getByRole('button', { name: 'Pause tone' }).click();
        await shown(page, 'Tone: paused');
        const pausedAt = (await state(page, 'Tone audio')).time;
        await page.waitForTimeout(300);
        assertEqual((await state(page, 'Tone audio')).time, pausedAt, 'a paused tone stays');
        await page.getByRole('button', { name: 'Play tone' }).click();
        await shown(page, 'Tone: playing');

        await page.getByRole('button', { name: 'Tone volume 0.3' }).click();
        await page.getByRole('button', { name: 'Tone rate 2' }).click();
        await page.waitForFunction(() => document.querySelector('audio[aria-label="Tone audio"]').playbackRate === 2);
        const settings = await state(page, 'Tone audio');
        assertEqual(settings.volume, 0.3, 'volume');
        assertEqual(settings.pitchKept, true, 'the pitch is kept at another rate');
        await page.getByRole('button', { name: 'Seek tone to 2 s' }).click();
        await page.waitForFunction(() => document.querySelector('audio[aria-label="Tone audio"]').currentTime >= 2);
        await shown(page, 'Tone: ended');
        assertEqual(await textOf(page, 'Tone at: '), '3.0 s', 'the end is where the program says the tone is');
      }),
  },
  {
    name: 'the window serves media in ranges behind its cookie, and not once it is dropped',
    run: () =>
      withScreen(async (page, app, context) => {
        await page.getByRole('button', { name: 'Load tone' }).click();
        await shown(page, 'Tone: loaded');
        const target = (await state(page, 'Tone audio')).src;
        assert(/^\/media\/[0-9a-f]{64}$/.test(target), 'an unguessable path: ' + target);
        const cookie = (await context.cookies()).map((c) => `${c.name}=${c.value}`).join('; ');
        const get = (headers = {}) => fetchMedia(app, target, { Cookie: cookie, ...headers });

        const whole = await get();
        assertEqual(whole.status, 200, 'whole');
        assertEqual(whole.headers['content-type'], 'audio/wav', 'content type');
        assertEqual(whole.headers['accept-ranges'], 'bytes', 'ranges offered');
        const size = whole.body.length;
        assertEqual(Number(whole.headers['content-length']), size, 'length');
        assertEqual(whole.body.subarray(0, 4).toString(), 'RIFF', 'a WAVE file');

        const part = await get({ Range: 'bytes=40-99' });
        assertEqual(part.status, 206, 'a range');
        assertEqual(part.headers['content-range'], `bytes 40-99/${size}`, 'content range');
        assertEqual(Buffer.compare(part.body, whole.body.subarray(40, 100)), 0, 'the bytes of the range');
        const tail = await get({ Range: 'bytes=-10' });
        assertEqual(tail.body.length, 10, 'a suffix range');

        for (const range of [`bytes=${size}-`, 'bytes=5-1', 'bytes=x', 'bytes=0-1,4-5']) {
          const refused = await get({ Range: range });
          assertEqual(refused.status, 416, range);
          assertEqual(refused.headers['content-range'], `bytes */${size}`, range + ': the size');
        }
        assertEqual((await fetchMedia(app, target)).status, 403, 'without the cookie');

        await page.getByRole('button', { name: 'Drop tone' }).click();
        await shown(page, 'Tone: dropped');
        assertEqual((await get()).status, 404, 'after it was dropped');
      }),
  },
  {
    name: 'a browser that refuses to play says so: an error, never a silent playing',
    run: () =>
      // Playing needs the learner's gesture here, and the speech card speaks as soon as it is
      // shown, before any.
      withScreen(
        async (page) => {
          await shown(page, 'Speech: failed: the audio could not be played');
          assertEqual(await textOf(page, 'Words heard: '), '0', 'nothing was heard');
          assertEqual((await state(page, 'Speech audio')).paused, true, 'silent');
        },
        { browserArgs: ['--autoplay-policy=document-user-activation-required'], env: { QUILLBROOK_TEST_SPEAK_ON_OPEN: '1' } },
      ),
  },
];
