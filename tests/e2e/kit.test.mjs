// The UI kit in a real browser: every widget in both colour modes, saved as screenshots, and
// the flow layout placing children where the arrangement rule says.
import path from 'node:path';
import { statSync } from 'node:fs';
import { withApp, programPath, artifacts, assert, assertEqual } from './harness.mjs';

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

async function shot(page, name) {
  await page.waitForTimeout(450); // transitions settle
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
          await chip(page, 'Controls').click();
          await shot(page, `controls-${mode}`);
          // The primary button while pressed.
          const primary = chip(page, 'Primary');
          const box = await primary.boundingBox();
          await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
          await page.mouse.down();
          await page.waitForTimeout(250);
          await page.screenshot({ path: path.join(artifacts, `kit-pressed-${mode}.png`), clip: { x: 0, y: box.y - 10, width: 430, height: box.height + 20 } });
          await page.mouse.up();

          await chip(page, 'Questions').click();
          await page.getByPlaceholder('Type the answer').click(); // the focused field
          await shot(page, `questions-${mode}`);

          await chip(page, 'Index').click();
          await shot(page, `index-${mode}`);

          await chip(page, 'Icons').click();
          await shot(page, `icons-${mode}`);
          await chip(page, 'Burst').click();
          await page.waitForTimeout(700);
          await page.screenshot({ path: path.join(artifacts, `kit-confetti-${mode}.png`) });

          await chip(page, 'Exercise page').click();
          await page.getByText('Pick the capital, then check.').waitFor();
          await shot(page, `exercise-${mode}`);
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
