// Tap to paint in headless Chromium, measured in the page: from the pointer event to the first
// frame painted after the update it caused arrived. Prints p50 and p95 over many taps.
// scripts/bench runs it with BENCH_BUILD set; by hand: BENCH_BUILD=build/bench node bench/ui_paint.mjs
import path from 'node:path';
import { startApp, testScreenPath, launchBrowser } from '../tests/e2e/harness.mjs';

function screenPath() {
  if (process.env.BENCH_BUILD) return path.join(process.env.BENCH_BUILD, 'bench', 'ui-paint-screen');
  return testScreenPath();
}

const taps = Number(process.env.TAPS || 200);
const app = await startApp(screenPath());
const browser = await launchBrowser();
async function measure(page, from, count, label) {
  const button = page.getByRole('button', { name: 'Add', exact: true });
  await page.evaluate(() => (window.__qbPaint.length = 0));
  for (let i = from + 1; i <= from + count; i++) {
    await button.click();
    await page.getByText('Taps: ' + i, { exact: true }).waitFor();
  }
  await page.waitForTimeout(200);
  const samples = (await page.evaluate(() => window.__qbPaint.slice())).sort((a, b) => a - b);
  const at = (q) => samples[Math.min(samples.length - 1, Math.floor(samples.length * q))];
  const nodes = await page.evaluate(() => document.querySelectorAll('#qb-root *').length);
  console.log(`tap to paint, ${label}, ${samples.length} taps, page of ${nodes} elements: ` +
    `p50 ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${samples[samples.length - 1].toFixed(1)} ms`);
}

try {
  const page = await browser.newPage({ viewport: { width: 430, height: 900 } });
  await page.goto(app.url);
  await page.getByText('Taps: 0').waitFor();
  await measure(page, 0, taps, 'while a 0.04 s ticker updates the page');
  await page.getByRole('switch', { name: 'Run the ticker' }).click();
  await page.waitForTimeout(200);
  await measure(page, taps, taps, 'page otherwise idle');
} finally {
  await browser.close();
  await app.stop();
}
