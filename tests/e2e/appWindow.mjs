// The real program on a data folder of its own and a page on it at a given size, for the tests
// of how the window behaves; the folder goes once the test ends.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp, programPath, collectPageErrors, launchBrowser, skipTour, assertEqual, openWindow } from './harness.mjs';

export const phone = { width: 390, height: 844 };
export const desktop = { width: 1280, height: 800 };

// Runs `run(page, dataDir)` with the first start's tutorial skipped, unless `keepTour`.
export async function withWindow(viewport, run, { keepTour = false } = {}) {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-window-data-'));
  const app = await startApp(programPath(), { dataDir });
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext({ viewport })).newPage();
    const errors = collectPageErrors(page);
    await openWindow(page, app.url);
    if (!keepTour) await skipTour(page);
    await run(page, dataDir);
    assertEqual(errors.join('\n'), '', 'errors on the page');
  } finally {
    await browser.close();
    await app.stop();
    rmSync(dataDir, { recursive: true, force: true });
  }
}

// The page on top of the shown tab's stack.
export const topPage = (page) => page.locator('.tabc .nav > .page').last();

// Opens an exercise of the first German unit by its name, from the home.
export async function openGermanExercise(page, name) {
  await page.getByRole('button', { name: /Německý jazyk/ }).first().click();
  await topPage(page).getByText('Učebnice', { exact: true }).first().click();
  await topPage(page).locator('.lrow').first().click();
  await topPage(page).getByText(name, { exact: true }).first().click();
}
