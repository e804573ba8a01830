// The keyboard alone through the tutorial, a slide lesson, a quiz, an exercise, the listening
// block, a video and a sheet: the Tab key reaches every control of each in reading order, each
// radio group once, without the focus ever falling to the page; the arrow keys move through a
// radio group and choose, turn pages and move sliders; Enter and Space press what the focus is
// on, and the focus stays on the control that takes the pressed one's place; a sheet opens with
// the focus on its title or main control, and Escape closes it with the focus back on its opener.
import path from 'node:path';
import { artifacts, assert, assertEqual, doublePressIntervalPassed } from './harness.mjs';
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
// tab), and so does a radio group (its checked radio button, else its first); a tappable box
// counts as the controls it holds.
function controlsOf(scope) {
  return scope.evaluate((root) => {
    const focusable = 'button, input, textarea, a[href], [tabindex="0"]';
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const pressable = (el) => !el.disabled && el.getAttribute('aria-disabled') !== 'true';
    const groupStop = (radio) => {
      const group = radio.closest('[role="radiogroup"]');
      if (!group) return true;
      const radios = [...group.querySelectorAll('[role="radio"]')].filter((r) => r.closest('[role="radiogroup"]') === group && pressable(r));
      return radio === (radios.find((r) => r.getAttribute('aria-checked') === 'true') || radios[0]);
    };
    return [...root.querySelectorAll(`${focusable}, [data-t]`)]
      .filter((el) => !el.disabled && !el.closest('[inert], [aria-hidden="true"]') && shown(el))
      .filter((el) => el.getAttribute('role') !== 'tab' || el.getAttribute('aria-selected') === 'true')
      .filter((el) => el.getAttribute('role') !== 'radio' || groupStop(el))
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
// The accessible name of what has the focus, as a reader says it.
const focusedName = (page) => page.evaluate(() => (document.activeElement.getAttribute('aria-label') || document.activeElement.textContent).trim());

// Tabs from the focus as it stands through every control of `scope`, each Tab reaching the next
// one. From outside the controls the first Tab reaches the first control after the focus (the
// first of all from outside `scope`); a sheet's Tab key goes round from the last to the first.
async function tabThrough(page, scope, where) {
  const expected = await controlsOf(scope);
  assert(expected.length > 0, `${where} has controls`);
  let start = expected.indexOf(await focused(page));
  if (start < 0) {
    start = await page.evaluate((ids) => {
      const at = document.activeElement;
      const after = ids.findIndex((id) => at.compareDocumentPosition(document.getElementById(id)) & Node.DOCUMENT_POSITION_FOLLOWING);
      return at === document.body || after < 0 ? 0 : after;
    }, expected);
    await page.keyboard.press('Tab');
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

// Every message of the page answered: what the last key did is on the page.
const answered = (page) => page.waitForFunction(() => window.qbPage.unanswered() === 0);

// Walks the radio group `group` from its one Tab stop, focused: the arrow keys move to and
// check the next and previous radio button, going round, and Home and End the ends. Each radio
// button reached has the focus and is the one checked.
async function arrowThrough(page, group, where) {
  const radios = group.getByRole('radio');
  const count = await radios.count();
  assert(count > 1, `${where} has radio buttons to move between`);
  const at = async (n, key) => {
    await page.keyboard.press(key);
    const radio = radios.nth(n);
    await radio.and(group.getByRole('radio', { checked: true })).waitFor();
    await stillFocused(page, await radio.evaluate((el) => el.id), `${where}: ${key}`);
  };
  const from = await radios.evaluateAll((all) => all.indexOf(document.activeElement));
  assert(from >= 0, `${where}: the focus is in the group`);
  await at((from + 1) % count, 'ArrowDown');
  await at(count - 1, 'End');
  await at(0, 'ArrowRight');
  await at(count - 1, 'ArrowLeft');
  await at(0, 'Home');
  await at(count - 1, 'ArrowUp');
}

// The one Tab stop of a radio group: its checked radio button, else its first.
const groupStop = (group) => group.getByRole('radio', { checked: true }).or(group.getByRole('radio').first()).first();

export const tests = [
  {
    name: 'the tutorial, a lesson, a quiz, an exercise, the listening block, a video and a sheet work from the keyboard',
    run: async () => {
      const tour = await openTour();
      const { page } = tour;
      try {
        const dialog = page.getByRole('dialog');
        await tour.show('sheet tutorial');
        const step = (n) => dialog.getByText(`Krok ${n} z 5`, { exact: true });

        // The tutorial opens with the focus on its title: a first Enter or Space skips nothing.
        await step(1).waitFor();
        const title = dialog.getByRole('heading', { name: 'Vítej v Quillbrooku' });
        await stillFocused(page, await title.evaluate((el) => el.id), 'the tutorial as it opens');
        for (const key of ['Enter', 'Space']) await page.keyboard.press(key);
        await answered(page);
        await step(1).waitFor();
        // From the title, each control once, each radio group one stop; the arrows choose.
        await tabThrough(page, dialog, 'tutorial step 1');
        const modes = dialog.getByRole('radiogroup').filter({ has: page.getByRole('radio', { name: 'Tmavý', exact: true }) });
        await tabTo(page, groupStop(modes));
        await arrowThrough(page, modes, 'the colour modes');
        // "Další" pressed with Enter keeps the focus as the back button appears beside it.
        for (const n of [2, 3]) {
          await tabTo(page, dialog.getByRole('button', { name: 'Další', exact: true }));
          await page.keyboard.press('Enter');
          await step(n).waitFor();
          await answered(page);
          assertEqual(await focusedName(page), 'Další', `the focus after Enter on "Další" to step ${n}`);
          await tabThrough(page, dialog, `tutorial step ${n}`);
          if (n === 2) {
            const schools = dialog.getByRole('radiogroup').first();
            await tabTo(page, groupStop(schools));
            await arrowThrough(page, schools, 'the school cards');
          }
        }
        const demo = dialog.getByRole('radiogroup', { name: 'Kolik bitů má adresa IPv4?' });
        await tabTo(page, demo.getByRole('radio').first());
        await page.keyboard.press('Space');
        await demo.getByRole('radio', { checked: true }).waitFor();
        await arrowThrough(page, demo, 'the demonstration answers');
        await tabTo(page, dialog.getByRole('button', { name: 'Přeskočit', exact: true }).last());
        await page.keyboard.press('Enter');
        await dialog.waitFor({ state: 'detached' });
        await page.waitForFunction(() => document.activeElement !== document.body);

        // A slide lesson: the pager takes the focus and turns with the arrow keys; paged with
        // Enter from its first slide, the focus stays on "Další" until it reads "Na cvičení".
        await show(tour, 'netunit1');
        const lesson = page.locator(css`.tabc .nav`).last();
        await tabThrough(page, lesson, 'the slide lesson');
        const pager = lesson.locator('[data-pager]');
        const pagerId = await tabTo(page, pager);
        await page.keyboard.press('ArrowRight');
        await page.waitForFunction(() => document.querySelector('[data-pager]').dataset.page === '1');
        await stillFocused(page, pagerId, 'the pager turned by a key');
        await page.keyboard.press('ArrowLeft');
        await page.waitForFunction(() => document.querySelector('[data-pager]').dataset.page === '0');
        const slides = await pager.evaluate((el) => el.children.length);
        assert(slides > 2, 'the lesson has slides to page through');
        await tabTo(page, lesson.getByRole('button', { name: 'Další', exact: true }));
        for (let shown = 1; shown < slides; shown++) {
          // Each Enter a press of its own, not the second of a double Enter.
          await doublePressIntervalPassed(page);
          await page.keyboard.press('Enter');
          await page.waitForFunction((n) => document.querySelector('[data-pager]').dataset.page === String(n), shown);
          await answered(page);
          assertEqual(await focusedName(page), shown < slides - 1 ? 'Další' : 'Na cvičení', `the focus on slide ${shown + 1} of ${slides}`);
        }
        await page.screenshot({ path: path.join(artifacts, 'keyboard-slides-last.png') });

        // A quiz: each question's options one Tab stop, answered with the arrow keys.
        await show(tour, 'mluve4');
        const quiz = page.locator(css`.tabc .nav`).last();
        await tabThrough(page, quiz, 'the quiz');
        const questions = quiz.getByRole('radiogroup');
        await tabTo(page, groupStop(questions.first()));
        await arrowThrough(page, questions.first(), 'the first question');
        await page.keyboard.press('Tab');
        await stillFocused(page, await questions.nth(1).getByRole('radio').first().evaluate((el) => el.id), 'Tab from a question');
        await page.keyboard.press('ArrowDown');
        await questions.nth(1).getByRole('radio', { checked: true }).waitFor();
        await tabTo(page, quiz.getByRole('button', { name: 'Zkontrolovat', exact: true }));
        await page.keyboard.press('Enter');
        await quiz.getByText(/zkus to znovu|správně/).first().waitFor();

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

        // A video opens with the focus on play and pause: Space pauses it, or plays it, and
        // the player stays open.
        await tour.show('sheet video');
        const play = dialog.locator('[data-testid="video-play"]');
        await play.waitFor();
        await page.waitForFunction(() => document.activeElement?.dataset.testid === 'video-play');
        const before = await focusedName(page);
        await page.keyboard.press('Space');
        await play.filter({ hasNotText: before }).waitFor();
        await answered(page);
        assert(await dialog.isVisible(), 'the player is still open');
        await page.screenshot({ path: path.join(artifacts, 'keyboard-video-space.png') });
        await tour.show('sheet none');
        await dialog.waitFor({ state: 'detached' });

        // A sheet of the home, opened and closed from the keyboard.
        await tour.show('tab practice');
        const opener = page.getByRole('button', { name: /Žebříček/ }).first();
        const openerId = await tabTo(page, opener, 200);
        await page.keyboard.press('Enter');
        const board = page.getByRole('dialog', { name: 'Žebříček' });
        await board.waitFor();
        assert(await board.evaluate((d) => !d.contains(document.activeElement) || document.activeElement.tagName !== 'BUTTON' || !/Zavřít/.test(document.activeElement.getAttribute('aria-label') || '')), 'the sheet does not open on its close button');
        await tabThrough(page, board, 'the leaderboard sheet');
        const sorts = board.getByRole('radiogroup').last();
        await tabTo(page, groupStop(sorts));
        await arrowThrough(page, sorts, 'the sort chips');
        await page.keyboard.press('Escape');
        await board.waitFor({ state: 'detached' });
        await stillFocused(page, openerId, 'the sheet closed by Escape');
        assertEqual(tour.errors.join('\n'), '', 'errors on the page');
      } finally {
        await tour.close();
      }
    },
  },
];
