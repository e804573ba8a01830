// Listening in the real program: a German unit read aloud with its highlight moving, the volume
// slider and the mute button reaching the page's audio element, the listening controls
// fitting a phone-wide window in Czech and English, light and dark, and a sound the page cannot
// play.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { animationsEnded, artifacts, assert, assertEqual, skipTourIfShown } from './harness.mjs';
import { css } from './cssClasses.mjs';
import { practiceResources, byId, button, startOn, shot, colourMode, uiLanguage, openTile } from './practiceApp.mjs';

const tiles = [
  { icon: 'e2e-de', key: 'E2E němčina', target: 'de1ex2', open: true },
  { icon: 'e2e-en', key: 'E2E angličtina', target: 'en1ex2', open: true },
];

async function withPractice(run) {
  const { dir, content } = practiceResources(tiles);
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-listening-data-'));
  const app = await startOn(dir, dataDir);
  try {
    await skipTourIfShown(app.page);
    await run(app.page, content);
    await app.stop();
  } catch (e) {
    await app.page.screenshot({ path: path.join(artifacts, 'listening-failure.png') }).catch(() => {});
    await app.abort();
    throw e;
  } finally {
    rmSync(dir, { recursive: true, force: true });
    rmSync(dataDir, { recursive: true, force: true });
  }
}

const audioState = (page) =>
  page.evaluate(() => {
    const a = document.querySelector('[data-testid="listen-block"] audio');
    return { paused: a.paused, time: a.currentTime, volume: a.volume, src: a.getAttribute('src') };
  });

const playing = (page) =>
  page.waitForFunction(() => {
    const a = document.querySelector('[data-testid="listen-block"] audio');
    return a && !a.paused && a.currentTime > 0;
  }, null, { timeout: 15000 });

async function activeTurnMoves(page) {
  await byId(page, 'segment-active').first().waitFor({ timeout: 15000 });
  const before = await byId(page, 'segment-active').first().innerText();
  await page.waitForFunction((was) => {
    const active = document.querySelector('[data-testid="segment-active"]');
    return active && active.innerText !== was;
  }, before, { timeout: 20000 });
  return before;
}

// How many lines the text of an element takes, from the boxes of its characters.
const linesOf = (locator) =>
  locator.evaluate((el) => {
    const range = document.createRange();
    range.selectNodeContents(el);
    const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
    return tops.size;
  });

export const tests = [
  {
    name: 'a German unit is heard with a moving highlight; the volume slider and mute reach the audio',
    run: () =>
      withPractice(async (page) => {
        await openTile(page, 'E2E němčina');
        await byId(page, 'listen-block').waitFor();
        await page.getByText('Guten Tag! Was möchten Sie?').first().waitFor();

        await byId(page, 'listen-play').click();
        await playing(page);
        const first = await activeTurnMoves(page);
        assert(first.includes('Guten Tag'), 'the first turn is highlighted first: ' + first);
        assertEqual((await audioState(page)).volume, 1, 'full volume at first');
        await shot(page, 'listening-german-playing-light');

        // A tap at a quarter of the volume slider: the next words are heard at about a quarter.
        const slider = byId(page, 'listen-volume').first();
        const box = await slider.boundingBox();
        await slider.click({ position: { x: box.width * 0.25, y: box.height / 2 } });
        await page.waitForFunction(() => {
          const a = document.querySelector('[data-testid="listen-block"] audio');
          return a.volume > 0.1 && a.volume < 0.4 && !a.paused;
        }, null, { timeout: 15000 });
        const quarter = (await audioState(page)).volume;
        await page.getByText(Math.round(quarter * 100) + ' %', { exact: true }).waitFor();
        await activeTurnMoves(page);

        // Mute, then back to the level before.
        await byId(page, 'listen-mute').click();
        await page.getByText('0 %', { exact: true }).waitFor();
        await page.waitForFunction(() => document.querySelector('[data-testid="listen-block"] audio').volume === 0, null, { timeout: 15000 });
        await byId(page, 'listen-mute').click();
        await page.waitForFunction((v) => Math.abs(document.querySelector('[data-testid="listen-block"] audio').volume - v) < 0.01, quarter, { timeout: 15000 });
        await activeTurnMoves(page);
      }),
  },
  {
    name: 'the listening controls fit a phone in Czech and English, light and dark',
    run: () =>
      withPractice(async (page) => {
        for (const [lang, langLabel, modes] of [
          ['cs', 'Čeština', [['light', 'Světlý'], ['dark', 'Tmavý']]],
          ['en', 'English', [['light', 'Light'], ['dark', 'Dark']]],
        ]) {
          await uiLanguage(page, langLabel);
          for (const [mode, modeLabel] of modes) {
            await colourMode(page, modeLabel);
            await openTile(page, 'E2E angličtina');
            await byId(page, 'listen-block').waitFor();
            await byId(page, 'listen-play').click();
            await playing(page);
            await shot(page, `listening-controls-${lang}-${mode}`);
            const where = `${lang}, ${mode}`;
            const toggle = byId(page, 'listen-transcript-toggle').first();
            const label = toggle.getByText(lang === 'cs' ? 'Skrýt text' : 'Hide text', { exact: true });
            assertEqual(await linesOf(label), 1, `the transcript switch's label on one line (${where})`);
            const block = await byId(page, 'listen-block').first().boundingBox();
            const inside = async (locator, what) => {
              const b = await locator.boundingBox();
              assert(b.x >= block.x && b.x + b.width <= block.x + block.width + 0.5, `${what} inside the block (${where})`);
            };
            await inside(toggle, 'the transcript switch');
            for (const speed of ['0.75×', '0.9×', '1.0×', '1.25×']) {
              const chip = byId(page, 'speed-' + speed).first();
              assertEqual(await linesOf(chip.getByText(speed, { exact: true })), 1, `${speed} on one line (${where})`);
              await inside(chip, speed);
            }
            assertEqual(await linesOf(page.getByText('100 %', { exact: true }).first()), 1, `the volume on one line (${where})`);
            await inside(byId(page, 'listen-mute').first(), 'the mute button');
            await byId(page, 'listen-play').click();
          }
        }
      }),
  },
  {
    name: 'a pinned dialogue is whole where the window has the room, and keeps the spoken turn in sight where it scrolls',
    run: () =>
      withPractice(async (page) => {
        const area = () => byId(page, 'listen-transcript').first().locator(css`.sv`);
        const wholeAndIn = () =>
          area().evaluate((el) => ({ whole: el.scrollHeight <= el.clientHeight + 1, height: el.getBoundingClientRect().height }));
        await page.setViewportSize({ width: 1280, height: 800 });
        await openTile(page, 'E2E němčina');
        await byId(page, 'listen-block').waitFor();
        await animationsEnded(page);
        const wide = await wholeAndIn();
        assert(wide.whole, `the seven turns shown whole at 1280×800 (${wide.height} high)`);
        await button(page, 'Zkontrolovat').waitFor();
        assert((await button(page, 'Zkontrolovat').boundingBox()).y + 20 < 800, 'the check button still in the window');
        await shot(page, 'listening-pinned-whole-1280');

        // A short window: the transcript scrolls, at least 165 points high, and follows the
        // voice: a seek near the end brings the turn being spoken into sight.
        await page.setViewportSize({ width: 390, height: 700 });
        await animationsEnded(page);
        const short = await wholeAndIn();
        assert(!short.whole && short.height >= 164, `the transcript scrolls in at least 165 points (${short.height})`);
        const slider = byId(page, 'listen-slider').first();
        const box = await slider.boundingBox();
        await slider.click({ position: { x: box.width * 0.93, y: box.height / 2 } });
        await playing(page);
        await byId(page, 'segment-active').first().waitFor({ timeout: 15000 });
        await page.waitForFunction((scrolling) => {
          const turn = document.querySelector('[data-testid="segment-active"]');
          const scroller = turn && turn.closest(scrolling);
          if (!scroller) return false;
          const a = turn.getBoundingClientRect();
          const b = scroller.getBoundingClientRect();
          return scroller.scrollTop > 0 && a.top >= b.top - 1 && a.bottom <= b.bottom + 1;
        }, css`.sv`, { timeout: 15000 });
        await shot(page, 'listening-pinned-follows-390');
      }),
  },
  {
    name: 'a sound the page cannot play says so on the card and does not count as played',
    run: () =>
      withPractice(async (page) => {
        await openTile(page, 'E2E angličtina');
        await byId(page, 'listen-block').waitFor();
        // Every piece of speech reaches the page as bytes no audio element can decode.
        await page.route('**/media/**', (route) =>
          route.fulfill({ status: 200, contentType: 'audio/wav', body: 'not a sound' }),
        );
        await byId(page, 'listen-play').click();
        const line = byId(page, 'listen-failed');
        await line.waitFor();
        assertEqual((await line.innerText()).trim(), 'Zvuk se nepodařilo přehrát.', 'the line on the card');
        await byId(page, 'listen-play').getByText('Přehrát', { exact: true }).waitFor();
        assertEqual(await byId(page, 'listen-restart').count(), 0, 'no restart button: nothing was heard');
        await shot(page, 'listening-sound-failed');
        await button(page, 'Zkontrolovat').click();
        await page.getByText('Nejdřív si pusť nahrávku.', { exact: true }).first().waitFor();

        // With the sound back, a play is heard and the line goes.
        await page.unroute('**/media/**');
        await byId(page, 'listen-play').click();
        await playing(page);
        await line.waitFor({ state: 'detached' });
      }),
  },
];
