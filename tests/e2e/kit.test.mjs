// The UI kit in a real browser: every widget in both colour modes, each section checked for what
// it must show and saved as a screenshot, and the flow layout placing children where the
// arrangement rule says.
import path from 'node:path';
import { statSync } from 'node:fs';
import { withApp, programPath, artifacts, assert, assertEqual, drawnIn, animationsEnded } from './harness.mjs';

// The test-only kit screen, built next to the tests.
function kitScreenPath() {
  if (process.env.QUILLBROOK_KIT_SCREEN) return process.env.QUILLBROOK_KIT_SCREEN;
  const build = path.resolve(path.dirname(programPath()), '..', '..');
  return path.join(build, 'tests', 'kit_screen', 'quillbrook-kit-screen');
}

// The kit screen at a tall size, its fonts loaded.
const withKit = (run) =>
  withApp(
    async (page) => {
      await page.getByText('Taps: 0').waitFor();
      await page.evaluate(() => document.fonts.ready);
      await run(page);
    },
    { binary: kitScreenPath(), viewport: { width: 430, height: 1900 } },
  );

const chip = (page, name) => page.getByRole('button', { name, exact: true });
const heading = (page, name) => page.getByRole('heading', { name, exact: true });

// Opens a section by its chip: the chip shows pressed and the section's first group heads it.
async function openSection(page, name, firstGroup) {
  await chip(page, name).click();
  await heading(page, firstGroup).waitFor();
  assertEqual(await chip(page, name).getAttribute('aria-pressed'), 'true', `the ${name} chip is pressed`);
}

// A screenshot once `shows` is on the page and the transitions have ended.
async function shot(page, name, shows) {
  await shows.filter({ visible: true }).first().waitFor();
  await animationsEnded(page);
  const file = path.join(artifacts, `kit-${name}.png`);
  await page.screenshot({ path: file });
  assert(statSync(file).size > 15000, 'screenshot has content: ' + file);
}

export const tests = [
  {
    name: 'every widget in light and dark',
    run: () =>
      withKit(async (page) => {
        // Both display faces load from the font package's files.
        const loaded = (font) => page.evaluate(async (f) => (await document.fonts.load(f)).length, font);
        assert((await loaded('700 22px "Playfair Display"')) > 0, 'upright display face loaded');
        assert((await loaded('italic 900 58px "Playfair Display"')) > 0, 'italic display face loaded');
        for (const mode of ['light', 'dark']) {
          if (mode === 'dark') {
            await chip(page, 'Dark').click();
            await chip(page, 'Light').waitFor();
          }
          await drawnIn(page, mode);
          await openSection(page, 'Controls', 'Buttons');
          await shot(page, `controls-${mode}`, heading(page, 'Step rows'));
          // The primary button while pressed: drawn scaled down.
          const primary = chip(page, 'Primary');
          const box = await primary.boundingBox();
          await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
          await page.mouse.down();
          await page.waitForFunction(() => document.querySelector('[data-press]:active') !== null);
          await animationsEnded(page);
          const scale = await page.evaluate(() => getComputedStyle(document.querySelector('[data-press]:active')).scale);
          assert(scale !== 'none' && Number(scale) < 1, 'the pressed button is scaled down: ' + scale);
          await page.screenshot({ path: path.join(artifacts, `kit-pressed-${mode}.png`), clip: { x: 0, y: box.y - 10, width: 430, height: box.height + 20 } });
          await page.mouse.up();
          await page.getByText(`Taps: ${mode === 'light' ? 1 : 2}`, { exact: true }).waitFor();

          await openSection(page, 'Questions', 'Question cards');
          const field = page.getByPlaceholder('Type the answer');
          await field.click(); // the focused field
          assert(await field.evaluate((input) => input === document.activeElement), 'the typed field has the focus');
          // Options outside a radio group are pressed buttons.
          await shot(page, `questions-${mode}`, chip(page, 'Praha (selected)'));
          assertEqual(await chip(page, 'Praha (selected)').getAttribute('aria-pressed'), 'true', 'the selected option is pressed');
          assert((await chip(page, 'Brno (unchecked)').getAttribute('aria-pressed')) !== 'true', 'an unselected option is not pressed');

          await openSection(page, 'Index', 'Index cards');
          await shot(page, `index-${mode}`, page.getByText('Networks and protocols', { exact: true }));

          await openSection(page, 'Icons', 'All 66 icons');
          await shot(page, `icons-${mode}`, heading(page, 'Confetti'));
          await chip(page, 'Burst').click();
          await page.waitForFunction(() => [...document.querySelectorAll('[aria-hidden="true"]')].some((layer) => layer.querySelectorAll('*').length >= 20));
          // The burst runs on the program's clock: the picture shows it 0.7 s in, spread out,
          // a moment no state of the page marks.
          await page.waitForTimeout(700);
          await page.screenshot({ path: path.join(artifacts, `kit-confetti-${mode}.png`) });

          await chip(page, 'Exercise page').click();
          await page.getByText('Capitals', { exact: true }).first().waitFor();
          await page.getByText('Pick the capital, then check.').waitFor();
          await shot(page, `exercise-${mode}`, page.getByText('Correct, well done.', { exact: true }));
          assertEqual(await chip(page, 'Bratislava').getAttribute('aria-pressed'), 'true', 'the picked option is pressed');
          await page.goBack();
          await page.getByText('Pick the capital, then check.').waitFor({ state: 'hidden' });
          await chip(page, 'Controls').waitFor();
        }
      }),
  },
  {
    name: 'the flow layout places children as the arrangement rule does',
    run: () =>
      withKit(async (page) => {
        await chip(page, 'Icons').click();
        const boxes = {};
        for (const id of ['flow-a', 'flow-b', 'flow-c', 'flow-d', 'flow-e']) {
          boxes[id] = await page.getByLabel(id, { exact: true }).boundingBox();
          assert(boxes[id], 'box ' + id + ' is shown');
        }
        const rel = (id, origin) => [Math.round(boxes[id].x - boxes[origin].x), Math.round(boxes[id].y - boxes[origin].y)];
        // Three 100 by 30 children, spacing 8, 250 wide: two share row one, the third wraps.
        assertEqual(JSON.stringify(rel('flow-b', 'flow-a')), JSON.stringify([108, 0]), 'second child');
        assertEqual(JSON.stringify(rel('flow-c', 'flow-a')), JSON.stringify([0, 38]), 'third child');
        // Heights 20 and 40 in one row: the lower child is centred, 10 down.
        assertEqual(JSON.stringify(rel('flow-e', 'flow-d')), JSON.stringify([68, -10]), 'taller neighbour');
      }),
  },
];
