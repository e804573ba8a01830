// Play tap to sound on the listening exercise of the real program, in headless Chromium, for
// the unit with the content's longest listening text: from the pointer event on the play button
// to the "playing" event of the exercise's audio element, each time on a freshly opened unit
// (its speech synthesised from the start). Prints p50, p95 and max. Target: playing within 300 ms.
// scripts/bench runs it with BENCH_BUILD set; by hand: BENCH_BUILD=build/bench node bench/practice_play.mjs
import path from 'node:path';
import { rmSync } from 'node:fs';
import { closeSharedBrowser, skipTourIfShown } from '../tests/e2e/harness.mjs';
import { practiceResources, byId, startOn, goHome, openTile } from '../tests/e2e/practiceApp.mjs';

if (process.env.BENCH_BUILD) process.env.QUILLBROOK_BIN = path.join(process.env.BENCH_BUILD, 'src', 'app', 'quillbrook');

const taps = Number(process.env.TAPS || 20);

// The unit with the longest listening text, as a route page ("en3ex1", "de1ex2").
function longestUnit(content) {
  let best = { length: 0 };
  for (const list of ['en', 'en2', 'en3', 'en4', 'de', 'de2', 'de3', 'de4']) {
    for (const lesson of content[list] || []) {
      const length = (lesson.listening || '').length;
      if (length > best.length) {
        const year = list.length > 2 ? list.slice(2) : '1';
        best = { length, page: `${list.slice(0, 2)}${year}ex${lesson.id}` };
      }
    }
  }
  return best;
}

const probe = practiceResources([]);
const unit = longestUnit(probe.content);
rmSync(probe.dir, { recursive: true, force: true });
const { dir } = practiceResources([{ icon: 'bench-listen', key: 'Bench poslech', target: unit.page, open: true }]);
const app = await startOn(dir);
try {
  const { page } = app;
  await skipTourIfShown(page);
  await page.evaluate(() => {
    window.__qbSound = [];
    let tapped = 0;
    document.addEventListener(
      'pointerdown',
      (event) => {
        if (event.target.closest('[data-testid="listen-play"]')) tapped = event.timeStamp;
      },
      true,
    );
    document.addEventListener(
      'playing',
      (event) => {
        if (tapped && event.target.closest('[data-testid="listen-block"]')) {
          window.__qbSound.push(performance.now() - tapped);
          tapped = 0;
        }
      },
      true,
    );
  });
  for (let i = 1; i <= taps; i++) {
    await openTile(page, 'Bench poslech');
    await byId(page, 'listen-play').first().click();
    await page.waitForFunction((n) => window.__qbSound.length >= n, i, { timeout: 15000 });
    await goHome(page);
  }
  const samples = (await page.evaluate(() => window.__qbSound.slice())).sort((a, b) => a - b);
  const at = (q) => samples[Math.min(samples.length - 1, Math.floor(samples.length * q))];
  console.log(`play tap to playing, ${unit.page} (${unit.length} characters), ${samples.length} taps: ` +
    `p50 ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${samples[samples.length - 1].toFixed(1)} ms`);
  await app.stop();
} catch (e) {
  await app.abort();
  throw e;
} finally {
  await closeSharedBrowser();
  rmSync(dir, { recursive: true, force: true });
}
