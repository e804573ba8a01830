// Exercises in the real program: every exercise of the first German word set solved through the
// unit map, shown done there and still done after a restart; a grammar quiz checked with
// nothing picked, which saves one mistake per question; and every kind of exercise before and
// after a check, in both colour modes.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withApp, artifacts, assert, assertEqual, skipTour, closeCelebrationIfShown, savedMistakes, drawnIn, animationsEnded, choice, routeTourPath } from './harness.mjs';
import { css } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
// The page on top of the practice tab's stack.
const top = (page) => page.locator(css`.tabc .nav > .page`).last();
const depth = (page) => page.evaluate(() => (history.state && history.state.qb) || 0);


async function home(page) {
  for (let d = await depth(page); d > 0; d = await depth(page)) {
    await page.goBack();
    await page.waitForFunction((before) => ((history.state && history.state.qb) || 0) < before, d);
  }
}

async function open(page, subject, ...steps) {
  const practice = page.getByRole('tab', { name: 'Předměty' });
  if (await practice.isVisible()) await practice.click();
  await home(page);
  await practice.click();
  await button(page, subject).click();
  for (const step of steps) await top(page).getByText(step, { exact: true }).first().click();
}

const check = (page) => button(page, 'Zkontrolovat').click();
const feedback = (page, text) => page.getByText(text, { exact: true }).waitFor();

// Fills the blanks in reading order: the first unfilled chip ("…") opens the picker, the word's
// row picks it and closes the sheet.
async function pickWords(page, words) {
  for (const word of words) {
    await button(page, '…').first().click();
    const sheet = page.getByRole('dialog');
    await sheet.getByRole('heading', { name: 'Vyberte slovo' }).waitFor();
    await sheet.getByRole('button', { name: word, exact: true }).first().click();
    await sheet.waitFor({ state: 'detached' });
  }
}

// The titles of the unit map's rows that show the done check.
const doneRows = (page) =>
  top(page).evaluate(
    (root, rows) =>
      [...root.querySelectorAll(rows)]
        .filter((row) => row.querySelector('[style*="#ph-check)"]'))
        .map((row) => row.innerText.trim().split('\n').pop()),
    css`.lrow`,
  );

const lessonOne = ['Zahlen von 0 bis 12', 'Wie viele?', 'Im Café', 'Sein und heißen', 'Wörter raten', 'Du oder Sie?', 'Slovíčka'];

async function openUnitOne(page) {
  await open(page, 'Německý jazyk', 'Učebnice');
  await top(page).locator(css`.lrow`).first().click();
  await top(page).getByText('Zahlen von 0 bis 12', { exact: true }).waitFor();
}

async function solve(page, name, answer, done = 'Výborně, všechno je správně!') {
  await top(page).getByText(name, { exact: true }).first().click();
  await answer();
  await feedback(page, done);
  await closeCelebrationIfShown(page);
  await page.goBack();
  await page.waitForFunction((row) => document.querySelector(row) !== null, css`.tabc .nav > .page:last-child .lrow`);
}


// Shows the route of a page id in the route tour program and waits until it is drawn.
async function showPage(page, app, id) {
  const drawn = await page.evaluate(() => document.querySelector('[data-testid="tour-step"]')?.textContent || 'step 0');
  app.child.stdin.write(id + '\n');
  const next = 'step ' + (Number(drawn.split(' ')[1]) + 1);
  await page.waitForFunction((step) => document.querySelector('[data-testid="tour-step"]')?.textContent === step, next);
}

// What each kind's screen does for its "after" picture: picks, taps or typing that leave some
// answers right and some wrong or missing, then the check.
const typeFirst = (text) => async (page) => {
  await top(page).getByRole('textbox').first().fill(text);
  await check(page);
};
const pickFirst = (word) => async (page) => {
  await pickWords(page, [word]);
  await check(page);
};
const tapFirstThenCheck = (name) => async (page) => {
  await button(page, name).or(choice(page, name)).first().click();
  await check(page);
};
const finish = async (page) => button(page, 'Dokončit').click();

const kinds = [
  ['mluve1', 'letters', typeFirst('y')],
  ['mluve2', 'letters-gap', typeFirst('mě')],
  ['mluve3', 'assign', tapFirstThenCheck('strom')],
  ['mluve4', 'choice', tapFirstThenCheck('Myslím, že přijde.')],
  ['mluve5', 'table', typeFirst('žena')],
  ['mluve6', 'reveal', finish],
  ['mluve7', 'hangman', async (page) => {
    for (const key of ['P', 'O', 'A', 'B', 'C', 'F', 'G', 'H']) await button(page, key).click();
    await button(page, 'Zkusit znovu').waitFor();
  }],
  ['mluve8', 'free', finish],
  ['mluve9', 'kw', typeFirst('synonymum')],
  ['mluve10', 'assembly', tapFirstThenCheck('Včera')],
  ['mluve11', 'fill', pickFirst('y')],
  ['u1e1', 'number', pickFirst('drei')],
  ['u1e2', 'count', pickFirst('zwei')],
  ['u1e3', 'dialog', pickFirst('heiße')],
  ['u1e4', 'verb', pickFirst('bin')],
  ['u1vocab', 'vocab', async (page) => {
    const field = top(page).getByRole('textbox');
    await field.fill('hello');
    await field.press('Enter');
    await page.getByText('Správně je: hallo', { exact: true }).waitFor();
  }],
  ['u2e1', 'verbclue', pickFirst('habe')],
  ['u2e5', 'ex2', pickFirst('heißt')],
  ['u2e6', 'typed', typeFirst('der Vater')],
  ['u3e1', 'seq', pickFirst('Dienstag')],
  ['u3e2', 'verb-sections', pickFirst('auf')],
  ['u3e3', 'ordne', pickFirst('Wann')],
  ['u3e7', 'profile', finish],
];

// The text of the page on top of the practice tab's stack, read in the page (`pages` is
// `pagesSelector`).
const pagesSelector = css`.tabc .nav > .page`;
const topText = (pages) => [...document.querySelectorAll(pages)].pop()?.innerText ?? '';
const topTextChanged = ([pages, was]) => ([...document.querySelectorAll(pages)].pop()?.innerText ?? '') !== was;

async function shot(page, name) {
  await animationsEnded(page);
  await page.screenshot({ path: path.join(artifacts, `exercises-${name}.png`) });
}

export const tests = [
  {
    name: 'the first German word set solved exercise by exercise stays done after a restart',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-ex-data-'));
      try {
        await withApp(async (page) => {
          await skipTour(page);
          await openUnitOne(page);
          assertEqual((await doneRows(page)).join(', '), '', 'nothing is done at first');

          await solve(page, 'Zahlen von 0 bis 12', async () => {
            // A wrong pick first: the check fails and marks it, the right one then passes.
            await pickWords(page, ['eins', 'sieben', 'elf', 'null', 'zwölf']);
            await check(page);
            await feedback(page, 'Něco ještě nesedí. Zkontroluj odpovědi a zkus to znovu.');
            await button(page, 'eins').click();
            await page.getByRole('dialog').getByRole('button', { name: 'drei', exact: true }).click();
            await page.getByRole('dialog').waitFor({ state: 'detached' });
            await check(page);
          });
          await solve(page, 'Wie viele?', async () => {
            await pickWords(page, ['drei', 'zwei', 'vier', 'fünf']);
            await check(page);
          });
          await solve(page, 'Im Café', async () => {
            await pickWords(page, ['heiße', 'kommst', 'aus', 'geht']);
            await check(page);
          });
          await solve(page, 'Sein und heißen', async () => {
            await pickWords(page, ['bin', 'bist', 'ist', 'sind', 'heißt']);
            await check(page);
          });
          await solve(
            page,
            'Wörter raten',
            async () => {
              for (const [word, keys] of [['HALLO', 'HALO'], ['DANKE', 'DANKE'], ['BITTE', 'BITE'], ['TSCHÜSS', 'TSCHÜ']]) {
                for (const key of keys) await button(page, key).click();
                if (word !== 'TSCHÜSS') await feedback(page, 'Správně! Jdeme na další slovo.');
              }
              // Solved: every key is off, once the page shows the last word's update.
              await feedback(page, 'Všechna slova uhodnutá!');
              assert(await button(page, 'A').isDisabled(), 'the keyboard is off once all words are solved');
            },
            'Všechna slova uhodnutá!',
          );
          await solve(page, 'Du oder Sie?', async () => {
            for (const item of ['👋 Hallo!', 'Tschüss!', "Wie geht's?"]) await button(page, item).click();
            await top(page).getByText('formell (Sie)', { exact: true }).click();
            for (const item of ['Guten Tag!', 'Auf Wiedersehen!', 'Wie geht es Ihnen?']) await button(page, item).click();
            await check(page);
          });
          await solve(
            page,
            'Slovíčka',
            async () => {
              const cards = [
                ['ahoj', 'hallo'],
                ['dobrý den', 'guten Tag'],
                ['na shledanou', 'auf Wiedersehen'],
                ['děkuji', 'danke'],
                ['tři', 'drei'],
                ['dvanáct', 'zwoelf'],
                ['nula', 'null'],
              ];
              for (const [prompt, answer] of cards) {
                await top(page).getByText(prompt, { exact: true }).waitFor();
                const field = top(page).getByRole('textbox');
                await field.fill(answer);
                // The return key checks, as the button does.
                await field.press('Enter');
                await top(page).getByText(prompt, { exact: true }).waitFor({ state: 'detached' });
              }
            },
            'Všechna slovíčka zvládnutá!',
          );
          assertEqual((await doneRows(page)).join(', '), lessonOne.join(', '), 'every exercise done on the unit map');
        }, { dataDir });

        await withApp(async (page) => {
          await openUnitOne(page);
          assertEqual((await doneRows(page)).join(', '), lessonOne.join(', '), 'still done after a restart');
        }, { dataDir });
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'a grammar quiz checked with nothing picked saves a mistake per question',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-ex-data-'));
      try {
        await withApp(async (page) => {
          await skipTour(page);
          await open(page, 'Český jazyk a literatura', 'Mluvnice', 'Čárky v souvětí');
          await check(page);
          await feedback(page, 'Ještě ne, zkus to znovu.');
          // Every question offers the explanation of its mistake.
          assertEqual(await top(page).getByRole('button', { name: 'Vysvětlit', exact: false }).count(), 5, 'explain buttons');
        }, { dataDir });
        const saved = savedMistakes(dataDir);
        assertEqual(saved.length, 5, 'mistakes saved');
        const first = saved.find((item) => item.prompt === 'Ve které větě je čárka správně?');
        assert(first, 'the first question is among them: ' + JSON.stringify(saved));
        assertEqual(first.topic, 'Čárky v souvětí', 'topic of a saved mistake');
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'screenshots of every kind of exercise before and after a check in both colour modes',
    run: () =>
      withApp(
        async (page, app) => {
          await page.getByRole('dialog').waitFor();
          await page.keyboard.press('Escape');
          await page.getByRole('dialog').waitFor({ state: 'detached' });
          for (const [label, mode] of [['Světlý', 'light'], ['Tmavý', 'dark']]) {
            await home(page);
            await page.getByRole('tab', { name: 'Nastavení' }).click();
            await choice(page, label).click();
            await page.getByRole('tab', { name: 'Předměty' }).click();
            await drawnIn(page, mode);
            for (const [id, kind, act] of kinds) {
              await showPage(page, app, id);
              await shot(page, `${kind}-${mode}`);
              // What the answers and the check show (words, marks, a banner) changes the page.
              const unchecked = await page.evaluate(topText, pagesSelector);
              assert(unchecked.trim() !== '', `${kind} shows its exercise`);
              await act(page);
              await closeCelebrationIfShown(page);
              await page.waitForFunction(topTextChanged, [pagesSelector, unchecked]).catch((error) => {
                throw new Error(`${kind} (${mode}) looks the same after its check: ${error}`);
              });
              await shot(page, `${kind}-checked-${mode}`);
            }
            // The word picker over its exercise.
            await showPage(page, app, 'u1e1');
            await button(page, '…').first().click();
            await page.getByRole('dialog').getByRole('heading', { name: 'Vyberte slovo' }).waitFor();
            await shot(page, `picker-${mode}`);
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
          }
        },
        { binary: routeTourPath(), stdin: true },
      ),
  },
];
