// The keyboard alone through the tutorial, a slide lesson, an exercise, the listening block and
// a sheet: the Tab key reaches every control of each in reading order without the focus ever
// falling to the page, Enter and Space press what it reaches, the arrow keys turn pages and move
// sliders, and Escape closes the sheet with the focus back on its opener.
import { assert, assertEqual } from './harness.mjs';
import { openTour } from './screenWalk.mjs';
import { css } from './cssClasses.mjs';

// Shows a page id in the route tour. The tour replaces the path from outside the page rather
// than by a key, so the focus is put where pushing a page puts it: on its back button.
async function show(tour, id) {
  await tour.show(id);
  await tour.page.locator(css`.tabc .nav`).last().locator(css`.nb-back`).last().focus();
}

// The controls inside `scope` that the keyboard must reach, in document order, as element ids:
// whatever takes a tap or the focus, shown and not inert. A tab list counts once (its selected
// tab), and a tappable box counts as the controls it holds.
function controlsOf(scope) {
  return scope.evaluate((root) => {
    const focusable = 'button, input, textarea, a[href], [tabindex="0"]';
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    return [...root.querySelectorAll(`${focusable}, [data-t]`)]
      .filter((el) => !el.disabled && !el.closest('[inert], [aria-hidden="true"]') && shown(el))
      .filter((el) => el.getAttribute('role') !== 'tab' || el.getAttribute('aria-selected') === 'true')
      .filter((el) => !(el.parentElement && el.parentElement.closest('button, [role="button"], [role="radio"], a[href]')))
      .filter((el) => el.matches(focusable) || !el.querySelector(focusable))
      .map((el) => el.id);
  });
}

const focused = (page) => page.evaluate(() => (document.activeElement === document.body ? 'the page' : document.activeElement.id));
const describe = (page, id) =>
  page.evaluate((i) => {
    const el = document.getElementById(i);
    return el ? `${el.tagName.toLowerCase()} "${(el.getAttribute('aria-label') || el.textContent).trim().slice(0, 30)}"` : i;
  }, id);

// Tabs from the focus as it stands through every control of `scope`, each Tab reaching the next
// one. Outside the controls the first Tab must reach the first; a sheet may put the focus on a
// later one, and its Tab key goes round from the last to the first.
async function tabThrough(page, scope, where) {
  const expected = await controlsOf(scope);
  assert(expected.length > 0, `${where} has controls`);
  let start = expected.indexOf(await focused(page));
  if (start < 0) {
    await page.keyboard.press('Tab');
    start = 0;
  }
  for (let i = 0; i < expected.length; i++) {
    if (i > 0) await page.keyboard.press('Tab');
    const want = expected[(start + i) % expected.length];
    const at = await focused(page);
    if (at !== want)
      throw new Error(`${where}: Tab ${i + 1} of ${expected.length} reached ${at === 'the page' ? at : await describe(page, at)}, not ${await describe(page, want)}`);
  }
  return expected;
}

// Moves the focus to `locator` with Tab alone, from where it stands, in at most `limit` steps;
// gives the element's id.
async function tabTo(page, locator, limit = 60) {
  const id = await locator.evaluate((el) => el.id);
  for (let i = 0; i < limit && (await focused(page)) !== id; i++) await page.keyboard.press('Tab');
  assertEqual(await focused(page), id, 'the Tab key reaches ' + (await describe(page, id)));
  return id;
}

// After a key press has been handled (its update drawn): the focus is still on element `id`.
async function stillFocused(page, id, what) {
  const at = await focused(page);
  if (at !== id) throw new Error(`${what}: the focus went to ${at === 'the page' ? at : await describe(page, at)}`);
}

export const tests = [
  {
    name: 'the tutorial, a lesson, an exercise, the listening block and a sheet work from the keyboard',
    run: async () => {
      const tour = await openTour();
      const { page } = tour;
      try {
        const dialog = page.getByRole('dialog');
        await tour.show('sheet tutorial');
        const step = (n) => dialog.getByText(`Krok ${n} z 5`, { exact: true });

        // The tutorial: each step's controls in order; Space picks a choice and keeps the focus,
        // Enter goes on.
        await step(1).waitFor();
        await tabThrough(page, dialog, 'tutorial step 1');
        const dark = dialog.getByRole('radio', { name: 'Tmavý' });
        const darkId = await tabTo(page, dark);
        await page.keyboard.press('Space');
        await dialog.getByRole('radio', { name: 'Tmavý', checked: true }).waitFor();
        await stillFocused(page, darkId, 'a picked colour mode');
        for (const n of [2, 3]) {
          await tabTo(page, dialog.getByRole('button', { name: 'Další', exact: true }));
          await page.keyboard.press('Enter');
          await step(n).waitFor();
          assert(await dialog.evaluate((d) => d.contains(document.activeElement)), `the focus stays in the tutorial on step ${n}`);
          await tabThrough(page, dialog, `tutorial step ${n}`);
        }
        const option = dialog.getByRole('radiogroup', { name: 'Kolik bitů má adresa IPv4?' }).getByRole('radio').first();
        const optionId = await tabTo(page, option);
        await page.keyboard.press('Space');
        await dialog.getByRole('radio', { checked: true }).waitFor();
        await stillFocused(page, optionId, 'a picked demonstration answer');
        await tabTo(page, dialog.getByRole('button', { name: 'Přeskočit', exact: true }).last());
        await page.keyboard.press('Enter');
        await dialog.waitFor({ state: 'detached' });
        await page.waitForFunction(() => document.activeElement !== document.body);

        // A slide lesson: the pager takes the focus and turns with the arrow keys.
        await show(tour, 'netunit1');
        const lesson = page.locator(css`.tabc .nav`).last();
        await tabThrough(page, lesson, 'the slide lesson');
        const pager = lesson.locator('[data-pager]');
        const pagerId = await tabTo(page, pager);
        await page.keyboard.press('ArrowRight');
        await page.waitForFunction(() => document.querySelector('[data-pager]').dataset.page === '1');
        await stillFocused(page, pagerId, 'the pager turned by a key');
        const next = lesson.getByRole('button', { name: 'Další', exact: true });
        const nextId = await tabTo(page, next);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.querySelector('[data-pager]').dataset.page === '2');
        await stillFocused(page, nextId, 'the next slide by Enter');

        // An exercise whose group cards and word chips take Enter and Space.
        await show(tour, 'mluve3');
        const exercise = page.locator(css`.tabc .nav`).last();
        await tabThrough(page, exercise, 'the group exercise');
        const verbs = exercise.getByRole('button', { name: 'sloveso', exact: true });
        const verbsId = await tabTo(page, verbs);
        await page.keyboard.press('Enter');
        await exercise.getByRole('button', { name: 'sloveso', pressed: true }).waitFor();
        await stillFocused(page, verbsId, 'a group chosen by Enter');
        // A word chip leaves the bank for the group: the focus stays among the bank's chips.
        const chipId = await tabTo(page, exercise.getByRole('button', { name: 'běžet', exact: true }));
        await page.keyboard.press('Space');
        await page.waitForFunction((id) => !document.getElementById(id), chipId);
        const bank = exercise.getByText('Nabídka slov', { exact: true }).locator('xpath=..');
        assert(await bank.evaluate((b) => b.contains(document.activeElement) && document.activeElement.tagName === 'BUTTON'), 'the focus stays on a chip of the bank');
        const check = exercise.getByRole('button', { name: 'Zkontrolovat', exact: true });
        const checkId = await tabTo(page, check);
        await page.keyboard.press('Enter');
        await exercise.getByText('Něco ještě nesedí. Zkontroluj odpovědi a zkus to znovu.', { exact: true }).waitFor();
        await stillFocused(page, checkId, 'the check by Enter');

        // The listening block: its sliders take the arrow keys, Home and End.
        await show(tour, 'de1ex2');
        const listening = page.locator(css`.tabc .nav`).last();
        await tabThrough(page, listening, 'the listening exercise');
        const volume = listening.getByRole('slider', { name: 'Hlasitost' });
        const volumeId = await tabTo(page, volume);
        await page.keyboard.press('Home');
        await listening.getByRole('button', { name: 'Ztlumit', pressed: true }).waitFor();
        await page.keyboard.press('ArrowRight');
        await page.waitForFunction(() => document.querySelector('[aria-label="Hlasitost"]').getAttribute('aria-valuenow') === '0.05');
        await page.keyboard.press('End');
        await page.waitForFunction(() => document.querySelector('[aria-label="Hlasitost"]').getAttribute('aria-valuetext') === '100 %');
        await stillFocused(page, volumeId, 'the volume set by keys');

        // A sheet of the home, opened and closed from the keyboard.
        await tour.show('tab practice');
        const opener = page.getByRole('button', { name: /Žebříček/ }).first();
        const openerId = await tabTo(page, opener, 200);
        await page.keyboard.press('Enter');
        await page.getByRole('dialog', { name: 'Žebříček' }).waitFor();
        const before = await focused(page);
        await tabThrough(page, dialog, 'the leaderboard sheet');
        // Round the sheet: one more Tab comes back to where the walk began.
        await page.keyboard.press('Tab');
        assertEqual(await focused(page), before, 'the Tab key stays in the sheet');
        const sort = dialog.getByRole('radio').last();
        await tabTo(page, sort);
        await page.keyboard.press('Space');
        await dialog.getByRole('radio').last().and(dialog.getByRole('radio', { checked: true })).waitFor();
        await page.keyboard.press('Escape');
        await dialog.waitFor({ state: 'detached' });
        await stillFocused(page, openerId, 'the sheet closed by Escape');
        assertEqual(tour.errors.join('\n'), '', 'errors on the page');
      } finally {
        await tour.close();
      }
    },
  },
];
