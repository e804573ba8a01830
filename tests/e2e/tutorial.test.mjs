// The first-run tutorial in the real program: it opens on a fresh data folder, applies and
// keeps the language, colour mode and school type chosen in it, and never opens by itself
// again once closed. Screenshots of every step in both colour modes.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withApp, artifacts, assert, assertEqual, choice } from './harness.mjs';

const exact = (scope, value) => scope.getByText(value, { exact: true });
const button = (scope, name) => scope.getByRole('button', { name, exact: true });
const capsule = (page, index) => page.getByTestId(`tut-capsule-${index}`);

async function paperOf(page) {
  return page.getByRole('dialog').evaluate((dialog) => {
    // The sheet's own background: the first element inside it with a colour of its own.
    for (const element of dialog.querySelectorAll('*')) {
      const colour = getComputedStyle(element).backgroundColor;
      if (colour !== 'rgba(0, 0, 0, 0)') return colour;
    }
    return '';
  });
}

// The mode change travels to the program and back, and the colour may ease in: polls until the
// sheet's colour settles on one that `wanted` accepts, and returns it (or the last one seen).
async function paperSettling(page, wanted, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let previous = null;
  for (;;) {
    const colour = await paperOf(page);
    if (colour === previous && wanted(colour)) return colour;
    if (Date.now() > deadline) return colour;
    previous = colour;
    await page.waitForTimeout(150);
  }
}

// Shows each step in turn from the first and photographs it; on the lessons step the demo
// question is answered wrongly first, so the picture holds the verdict.
async function photographSteps(page, mode) {
  await capsule(page, 0).click();
  for (let step = 1; step <= 5; step++) {
    const dialog = page.getByRole('dialog');
    await exact(dialog, `Step ${step} of 5`).waitFor();
    if (step === 3) {
      await dialog.getByTestId('tut-option-2').click();
      await exact(dialog, 'Not quite.').waitFor();
    }
    await page.waitForTimeout(400);
    await page.screenshot({ path: path.join(artifacts, `tutorial-step${step}-${mode}.png`), fullPage: true });
    if (step < 5) await button(dialog, 'Next').click();
  }
}

export const tests = [
  {
    name: 'a fresh install walks through the tutorial, keeps its choices and does not show it again',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-tut-data-'));
      try {
        await withApp(async (page) => {
          const dialog = page.getByRole('dialog');
          await exact(dialog, 'Krok 1 z 5').waitFor();
          assertEqual(await button(dialog, 'Zpět').count(), 0, 'back buttons on the first step');

          // English at once, the sheet's chrome included.
          await choice(dialog, 'English').click();
          await exact(dialog, 'Step 1 of 5').waitFor();
          await exact(dialog, 'Welcome to Quillbrook').waitFor();
          assertEqual(await exact(dialog, 'Krok 1 z 5').count(), 0, 'Czech texts left');

          const light = await paperOf(page);
          await choice(dialog, 'Dark').click();
          const dark = await paperSettling(page, (colour) => colour !== light && colour !== '');
          assert(light !== dark && dark !== '', `the sheet changed colour: ${light} -> ${dark}`);

          await button(dialog, 'Next').click();
          await exact(dialog, 'Step 2 of 5').waitFor();
          await dialog.getByTestId('tut-school-2').click();
          await page.waitForTimeout(300);

          await photographSteps(page, 'dark');
          await capsule(page, 0).click();
          await choice(dialog, 'Light').click();
          assertEqual(await paperSettling(page, (colour) => colour === light), light, 'the light sheet again');
          await photographSteps(page, 'light');

          await button(dialog, 'Start learning').click();
          await dialog.waitFor({ state: 'detached' });
        }, { dataDir });

        await withApp(async (page) => {
          // English stayed; the tutorial does not come back by itself.
          await page.getByRole('tab', { name: 'Subjects' }).waitFor();
          await page.waitForTimeout(400);
          assertEqual(await page.getByRole('dialog').count(), 0, 'sheets open at the second start');
          // Reopened, it starts again at the first step; the school chosen is still chosen.
          await button(page, 'Tour').click();
          const dialog = page.getByRole('dialog');
          await exact(dialog, 'Step 1 of 5').waitFor();
          await button(dialog, 'Next').click();
          await exact(dialog, 'Step 2 of 5').waitFor();
          const chosen = dialog.getByTestId('tut-school-2');
          await chosen.waitFor();
          assert((await chosen.textContent()).includes('Grammar school'), 'the third card is the grammar school');
          // The school types are one choice: radio buttons.
          assertEqual(await chosen.getAttribute('aria-checked'), 'true', 'the grammar school is still chosen');
          await page.keyboard.press('Escape');
          await dialog.waitFor({ state: 'detached' });
        }, { dataDir });
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
];
