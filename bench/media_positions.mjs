// How often a playing media file reports its position to the program, in headless Chromium on
// the test screen's tone: the page's own timeupdate comes about every 250 ms, so the page sends
// its own reports between them. Prints the reports a second and the p50, p95 and largest gap
// between reports. Target: a report every 50 to 100 ms (p50 at most 100 ms).
// scripts/bench runs it with BENCH_BUILD set; by hand: BENCH_BUILD=build/bench node bench/media_positions.mjs
import path from 'node:path';
import { openApp, testScreenPath, closeSharedBrowser } from '../tests/e2e/harness.mjs';

function screenPath() {
  if (process.env.BENCH_BUILD) return path.join(process.env.BENCH_BUILD, 'bench', 'ui-paint-screen');
  return testScreenPath();
}

const seconds = Number(process.env.SECONDS_WATCHED || 5);
// When the page sends each position report.
function notePositions() {
  window.__positions = [];
  const send = WebSocket.prototype.send;
  WebSocket.prototype.send = function (data) {
    if (String(data).includes('"k":"position"')) window.__positions.push(performance.now());
    return send.call(this, data);
  };
}

const { page, close } = await openApp({ binary: screenPath(), initScript: notePositions });
try {
  await page.getByText('Taps: 0').waitFor();
  await page.getByRole('button', { name: 'Load tone' }).click();
  await page.getByText('Tone: loaded', { exact: true }).waitFor({ state: 'attached' });
  await page.getByRole('button', { name: 'Play tone' }).click();
  await page.getByText('Tone: playing', { exact: true }).waitFor({ state: 'attached' });
  await page.evaluate(() => (window.__positions.length = 0));
  await page.waitForTimeout(seconds * 1000);
  const sent = await page.evaluate(() => window.__positions.slice());
  const gaps = sent.slice(1).map((t, i) => t - sent[i]).sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * q))];
  console.log(
    `position reports of a playing tone, ${seconds} s watched: ${(sent.length / seconds).toFixed(1)} a second, ` +
      `gap p50 ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${gaps[gaps.length - 1].toFixed(1)} ms ` +
      '(target: p50 at most 100 ms)',
  );
} finally {
  await close();
  await closeSharedBrowser();
}
