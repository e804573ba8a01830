// axe-core at a phone's and a desktop's width, in the light and the dark mode, on the tutorial's
// steps, the four tabs, the root's sheets and the screens where controls keep a state: an
// exercise of each kind before and after a check, a word picker, a running exam, the listening
// block, a slide lesson, a code lesson and a video paused at a checkpoint. Any finding of any
// impact fails, except a colour pair the design sets on purpose (designContrastPairs.mjs).
//
// The tutorial, the tabs and the sheets are seen at both widths in both modes. The screens are
// split in two halves, each seen at one width in the light mode and at the other in the dark
// one, so that every screen is seen at both widths and in both modes in half the time.
import { assert, assertEqual } from './harness.mjs';
import { axeFindings, settled } from './axeFindings.mjs';
import { openTour } from './screenWalk.mjs';
import { scrubTo, firstCheckpointMark } from './videoBar.mjs';
import { css } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const top = (page) => page.locator(css`.tabc .nav > .page`).last();
const dialog = (page) => page.getByRole('dialog');

// The root's sheets besides the tutorial, by the tour's name for each.
const sheets = ['streak', 'leaderboard', 'quillai', 'school'];

// Opens a picker sheet from `opener`, looks, and picks `word` (which closes it).
const pickIn = (opener, word) => async (page, look) => {
  await opener(page).click();
  await dialog(page).getByRole('heading', { name: 'Vyberte slovo' }).waitFor();
  await look('picker');
  await dialog(page).getByRole('button', { name: word, exact: true }).first().click();
  await dialog(page).waitFor({ state: 'detached' });
};
const check = (page) => button(page, 'Zkontrolovat').first().click();

// Screens by page id, with the half (A or B) they belong to and what turns each into its second state
// (answers given and checked, a choice made, a sheet opened). `look(name)` runs axe on what the
// page shows then.
const screens = [
  ['mluve1', 'A', async (page) => {
    await top(page).getByRole('textbox').first().fill('y');
    await check(page);
  }],
  ['mluve3', 'B', async (page) => {
    await button(page, 'strom').first().click();
    await check(page);
  }],
  ['mluve4', 'A', async (page) => {
    await top(page).getByRole('radio').first().click();
    await check(page);
  }],
  ['mluve5', 'B', async (page) => {
    await top(page).getByRole('textbox').first().fill('žena');
    await check(page);
  }],
  ['u1e1', 'A', async (page, look) => {
    await pickIn((p) => button(p, '…').first(), 'drei')(page, look);
    await check(page);
  }],
  ['matex1', 'A', async (page) => {
    await top(page).getByRole('textbox').first().fill('5/6');
    await check(page);
  }],
  ['netex1', 'B', async (page, look) => {
    await pickIn((p) => top(p).getByRole('button', { name: /^Prefix/ }).first(), '/26')(page, look);
    await button(page, 'Zkontrolovat').first().click();
  }],
  ['cetba_kytice_quiz', 'B', async (page) => {
    await top(page).getByRole('radio').first().click();
  }],
  ['de1ex2', 'A', async (page) => {
    await top(page).getByRole('radio', { name: '1.25×' }).click();
    await button(page, 'Přehrát').click();
    await button(page, 'Pozastavit').waitFor();
    await button(page, 'Pozastavit').click();
  }],
  ['netunit1', 'B', async (page) => {
    await button(page, 'Další').click();
  }],
  // A run completes the lesson: the day's first activity, which opens the streak's celebration.
  ['csunit2', 'A', async (page, look) => {
    await button(page, 'Spustit').click();
    await button(dialog(page), 'Pokračovat').waitFor();
    await look('celebration');
    await button(dialog(page), 'Pokračovat').click();
    await dialog(page).waitFor({ state: 'detached' });
  }],
  // The exam's questions are drawn at random: the first one has options or a field.
  ['exam', 'B', async (page, look) => {
    await button(page, 'Začít zkoušku').click();
    const option = top(page).getByRole('radio').first();
    const field = top(page).getByRole('textbox').first();
    await option.or(field).waitFor();
    await look('running');
    if (await option.count()) await option.click();
    else await field.fill('odpověď');
  }],
  // After the grammar quiz and the maths above were checked wrong: mistakes of two subjects,
  // which the screen filters.
  ['mistakes', 'A', async (page) => {
    await top(page).getByRole('radio').last().click();
  }],
  ['videos', 'B', async (page) => {
    await top(page).getByRole('radio').last().click();
  }],
  // A video muted (so its clock does not wait for the voice) and run up to its first
  // checkpoint, which pauses it; then answered.
  ['sheet video', 'A', async (page, look) => {
    await page.getByTestId('video-sound').click();
    await page.getByTestId('video-sound').getByText('Mute', { exact: true }).waitFor();
    const mark = await firstCheckpointMark(page);
    assert(mark !== null, 'the time bar marks a checkpoint');
    await scrubTo(page, mark - 0.01);
    await page.getByTestId('checkpoint-option-0').waitFor({ timeout: 20000 });
    await look('checkpoint');
    await page.getByTestId('checkpoint-option-0').click();
    await page.getByTestId('checkpoint-continue').waitFor();
  }],
];

async function walk(width, mode, half) {
  const tour = await openTour({ viewport: { width, height: width > 800 ? 800 : 844 } });
  const { page } = tour;
  const problems = [];
  const look = async (where) => {
    await settled(page);
    problems.push(...(await axeFindings(page, `${width} ${mode} ${where}`)));
  };
  try {
    await tour.show('mode ' + mode);

    // The tutorial, step by step, with the demonstration question answered wrongly.
    await tour.show('sheet tutorial');
    for (let step = 1; step <= 5; step++) {
      await dialog(page).getByText(`Krok ${step} z 5`, { exact: true }).waitFor();
      await look(`tutorial step ${step}`);
      if (step === 3) {
        await dialog(page).getByRole('radio').last().click();
        await look('tutorial step 3 answered');
      }
      if (step < 5) await button(dialog(page), 'Další').click();
    }
    await button(dialog(page), 'Začít se učit').click();
    await dialog(page).waitFor({ state: 'detached' });

    for (const tab of ['practice', 'progress', 'settings', 'search']) {
      await tour.show('tab ' + tab);
      await look('tab ' + tab);
    }
    for (const sheet of sheets) {
      await tour.show('sheet ' + sheet);
      await dialog(page).waitFor();
      await look('sheet ' + sheet);
      await tour.show('sheet none');
    }

    for (const [id, seenIn, act] of screens) {
      if (seenIn !== half) continue;
      await tour.show(id);
      await look(id);
      await act(page, (what) => look(`${id} ${what}`));
      await look(`${id} after`);
    }
    problems.push(...tour.errors.map((e) => `page error: ${e}`));
  } finally {
    await tour.close();
  }
  return problems;
}

export const tests = [
  [390, 'light', 'A'],
  [390, 'dark', 'B'],
  [1280, 'light', 'B'],
  [1280, 'dark', 'A'],
].map(([width, mode, half]) => ({
  name: `axe-core finds nothing at ${width} px in the ${mode} mode beyond the design's colour pairs`,
  run: async () => assertEqual((await walk(width, mode, half)).join('\n'), '', 'axe findings'),
}));
