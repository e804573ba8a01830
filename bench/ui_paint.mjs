// Tap to paint in headless Chromium, measured in the page: from the pointer event to the first
// frame painted after the update it caused arrived. Prints p50 and p95 over many taps.
// Run: QUILLBROOK_BIN=build/bench/src/app/quillbrook node bench/ui_paint.mjs
// (the test screen is taken from the test build when QUILLBROOK_TEST_SCREEN is not set).
import { startApp, testScreenPath, launchBrowser } from '../tests/e2e/harness.mjs';

const taps = Number(process.env.TAPS || 200);
const app = await startApp(testScreenPath());
const browser = await launchBrowser();
try {
  const page = await browser.newPage({ viewport: { width: 430, height: 900 } });
  await page.goto(app.url);
  await page.getByText('Taps: 0').waitFor();
  const button = page.getByRole('button', { name: 'Add', exact: true });
  for (let i = 1; i <= taps; i++) {
    await button.click();
    await page.getByText('Taps: ' + i, { exact: true }).waitFor();
  }
  await page.waitForTimeout(200);
  const samples = (await page.evaluate(() => window.__qbPaint.slice())).sort((a, b) => a - b);
  const at = (q) => samples[Math.min(samples.length - 1, Math.floor(samples.length * q))];
  const nodes = await page.evaluate(() => document.querySelectorAll('#qb-root *').length);
  console.log(`tap to paint over ${samples.length} taps on a page of ${nodes} elements: ` +
    `p50 ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${samples[samples.length - 1].toFixed(1)} ms`);
} finally {
  await browser.close();
  await app.stop();
}
