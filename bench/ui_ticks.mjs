// The test screen's 0.04 s ticker in headless Chromium, measured in the page: every change
// under the window's root is one update. Prints the updates a second and the p50, p95 and
// largest gap between updates. Target: 25 updates a second, no gap twice the interval (p95
// under 80 ms).
// scripts/bench runs it with BENCH_BUILD set; by hand: BENCH_BUILD=build/bench node bench/ui_ticks.mjs
import path from 'node:path';
import { openApp, testScreenPath, closeSharedBrowser } from '../tests/e2e/harness.mjs';

function screenPath() {
  if (process.env.BENCH_BUILD) return path.join(process.env.BENCH_BUILD, 'bench', 'ui-paint-screen');
  return testScreenPath();
}

const seconds = Number(process.env.SECONDS_WATCHED || 5);
const { page, close } = await openApp({ binary: screenPath() });
try {
  await page.getByText('Taps: 0').waitFor();
  // The ticker runs from the start; its first update says it is on the page.
  await page.getByText(/^Ticks: \d+$/).waitFor();
  const times = await page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const seen = [];
        const observer = new MutationObserver(() => seen.push(performance.now()));
        observer.observe(document.getElementById('qb-root'), { subtree: true, characterData: true, childList: true });
        setTimeout(() => {
          observer.disconnect();
          resolve(seen);
        }, ms);
      }),
    seconds * 1000,
  );
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * q))];
  console.log(
    `a 0.04 s ticker, ${seconds} s watched: ${(times.length / seconds).toFixed(1)} updates a second, ` +
      `gap p50 ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms, max ${gaps[gaps.length - 1].toFixed(1)} ms ` +
      '(target: 25 a second, p95 under 80 ms)',
  );
} finally {
  await close();
  await closeSharedBrowser();
}
