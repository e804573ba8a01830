// Tap to sound in headless Chromium, measured in the page: from the pointer event on "Speak the
// listening text" (the longest listening text of the content) to the audio element's "playing"
// event. The peer in the same run is tap to paint of a plain counter, as bench/ui_paint.mjs
// measures it. Prints p50, p95 and max of each. Target: playing within 300 ms.
// scripts/bench runs it with BENCH_BUILD set; by hand: BENCH_BUILD=build/bench node bench/speech_play.mjs
import path from 'node:path';
import { startApp, testScreenPath, launchBrowser, closeSharedBrowser, openWindow } from '../tests/e2e/harness.mjs';

function screenPath() {
  if (process.env.BENCH_BUILD) return path.join(process.env.BENCH_BUILD, 'bench', 'ui-paint-screen');
  return testScreenPath();
}

const taps = Number(process.env.TAPS || 30);
const app = await startApp(screenPath());
const browser = await launchBrowser();
const summary = (label, samples) => {
  samples.sort((a, b) => a - b);
  const at = (q) => samples[Math.min(samples.length - 1, Math.floor(samples.length * q))];
  console.log(`${label}, ${samples.length} taps: p50 ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${samples[samples.length - 1].toFixed(1)} ms`);
};

try {
  const page = await browser.newPage({ viewport: { width: 430, height: 900 } });
  // The page keeps its tap-to-paint times only when asked.
  await page.addInitScript(() => (window.__qbPaint = []));
  await openWindow(page, app.url);
  await page.getByText('Taps: 0').waitFor();
  await page.evaluate(() => {
    window.__qbSound = [];
    let tapped = 0;
    document.addEventListener(
      'pointerdown',
      (event) => {
        const button = event.target.closest('button');
        if (button && button.textContent.includes('Speak the listening text')) tapped = event.timeStamp;
      },
      true,
    );
    document.addEventListener(
      'playing',
      (event) => {
        if (tapped && event.target.getAttribute('aria-label') === 'Speech audio') {
          window.__qbSound.push(performance.now() - tapped);
          tapped = 0;
        }
      },
      true,
    );
  });
  const speak = page.getByRole('button', { name: 'Speak the listening text' });
  const stop = page.getByRole('button', { name: 'Stop speech' });
  for (let i = 1; i <= taps; i++) {
    await speak.click();
    await page.waitForFunction((n) => window.__qbSound.length >= n, i);
    await stop.click();
    await page.getByText('Speech: cancelled', { exact: true }).waitFor({ state: 'attached' });
  }
  summary('tap to playing, the longest listening text', await page.evaluate(() => window.__qbSound.slice()));

  const add = page.getByRole('button', { name: 'Add', exact: true });
  await page.evaluate(() => (window.__qbPaint.length = 0));
  for (let i = 1; i <= taps; i++) {
    await add.click();
    await page.getByText('Taps: ' + i, { exact: true }).waitFor();
  }
  await page.waitForTimeout(200);
  summary('tap to paint, a counter (peer)', await page.evaluate(() => window.__qbPaint.slice()));
} finally {
  await browser.close();
  await closeSharedBrowser();
  await app.stop();
}
