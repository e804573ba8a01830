// A media file through the real page: an audio element the program drives, its reports, and
// the media the window serves.
import { assert, assertEqual } from './harness.mjs';
import { withScreen, shown, textOf, state, fetchMedia } from './mediaScreen.mjs';

export const tests = [
  {
    name: 'a media file plays, reports its position, pauses, resumes, seeks, changes rate and volume, and ends',
    run: () =>
      withScreen(async (page) => {
        await page.getByRole('button', { name: 'Load tone' }).click();
        await shown(page, 'Tone: loaded');
        await shown(page, 'Tone length: 20.0 s');
        await page.getByRole('button', { name: 'Play tone' }).click();
        await shown(page, 'Tone: playing');
        // The tone plays on, and its positions reach the program (how often: bench/media_positions.mjs).
        await page.waitForFunction(() => document.querySelector('audio[aria-label="Tone audio"]').currentTime > 0.4);
        assert(!(await state(page, 'Tone audio')).paused, 'the tone plays');
        await page.waitForFunction(() =>
          [...document.querySelectorAll('#qb-root *')].some((el) => Number(/^Tone at: ([\d.]+) s$/.exec(el.textContent)?.[1]) > 0.3),
        );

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
        await page.getByRole('button', { name: 'Seek tone to 1 s before its end' }).click();
        await page.waitForFunction(() => document.querySelector('audio[aria-label="Tone audio"]').currentTime >= 19);
        await shown(page, 'Tone: ended');
        assertEqual(await textOf(page, 'Tone at: '), '20.0 s', 'the end is where the program says the tone is');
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
];
