// The real program on a data folder of its own and a page on it at a given size, for the tests
// of how the window behaves; the folder goes once the test ends.
import { withApp, skipTour } from './harness.mjs';
import { css } from './cssClasses.mjs';

export const phone = { width: 390, height: 844 };
export const desktop = { width: 1280, height: 800 };

// Runs `run(page, app)` with the first start's tutorial skipped, unless `keepTour`. A test that
// stops the program (`stoppedLater`) leaves the page's attempts to reconnect failing, by design;
// `initScript` runs in the page before its own script.
export const withWindow = (viewport, run, { keepTour = false, stoppedLater = false, initScript } = {}) =>
  withApp(
    async (page, app) => {
      if (!keepTour) await skipTour(page);
      await run(page, app);
    },
    { viewport, initScript, ignoreErrors: stoppedLater ? /WebSocket/ : undefined },
  );

// The page on top of the shown tab's stack.
export const topPage = (page) => page.locator(css`.tabc .nav > .page`).last();

// Opens an exercise of the first German unit by its name, from the home.
export async function openGermanExercise(page, name) {
  await page.getByRole('button', { name: /Německý jazyk/ }).first().click();
  await topPage(page).getByText('Učebnice', { exact: true }).first().click();
  await topPage(page).locator(css`.lrow`).first().click();
  await topPage(page).getByText(name, { exact: true }).first().click();
}
