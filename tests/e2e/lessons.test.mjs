// Lessons in the real program: a hardware lesson with its video tab, paged to its exercise and exported as a PDF
// cheat sheet, a book of the reading list with its notes and export, a programming lesson run
// and shown done (also after a restart), and every lesson screen in both colour modes.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withApp, artifacts, assert, assertEqual, skipTour, drawnIn, animationsEnded, choice } from './harness.mjs';
import { css } from './cssClasses.mjs';

// A program and a page on it that takes downloads.
const withLessons = (run, { dataDir } = {}) => withApp(run, { dataDir, context: { acceptDownloads: true } });

const button = (page, name) => page.getByRole('button', { name, exact: true });
const heading = (page, name) => page.getByRole('heading', { name, exact: true });
// The page on top of the practice tab's stack.
const top = (page) => page.locator(css`.tabc .nav > .page`).last();


// How deep the practice path is, as the browser's history counts it.
const depth = (page) => page.evaluate(() => (history.state && history.state.qb) || 0);

// Back to the practice home: detail pages hide the tab bar, as on a phone.
async function home(page) {
  for (let d = await depth(page); d > 0; d = await depth(page)) {
    await page.goBack();
    await page.waitForFunction((before) => ((history.state && history.state.qb) || 0) < before, d);
  }
}

// The streak celebration a first completion of the day opens.
async function closeCelebration(page) {
  await button(page, 'Pokračovat').click();
  await page.getByRole('dialog').waitFor({ state: 'detached' });
}

// Opens a subject from the practice home, then the cards and rows named, one page each.
async function open(page, subject, ...steps) {
  const practice = page.getByRole('tab', { name: 'Předměty' });
  if (await practice.isVisible()) await practice.click();
  await home(page);
  await practice.click();
  await button(page, subject).click();
  for (const step of steps) {
    await top(page).getByText(step, { exact: true }).first().click();
  }
}

function run(command, args) {
  return execFileSync(command, args, { encoding: 'utf8' });
}

// A downloaded cheat sheet: a valid PDF that reads in order.
function checkPdf(file, expected) {
  run('qpdf', ['--check', file]);
  assertEqual(run('qpdf', ['--show-npages', file]).trim(), '1', 'pages of ' + file);
  const text = run('pdftotext', ['-enc', 'UTF-8', file, '-']);
  let at = 0;
  for (const part of expected) {
    const found = text.indexOf(part, at);
    assert(found >= 0, `"${part}" after ${at} in ${text}`);
    at = found + part.length;
  }
}

async function download(page, folder) {
  const [file] = await Promise.all([page.waitForEvent('download'), button(page, 'Tahák do PDF').click()]);
  const saved = path.join(folder, file.suggestedFilename());
  await file.saveAs(saved);
  return { name: file.suggestedFilename(), saved };
}

// A screenshot once `shows` (what must be on the page) is in view and the page has settled.
async function shot(page, name, shows) {
  await shows.filter({ visible: true }).first().waitFor();
  await animationsEnded(page);
  await page.screenshot({ path: path.join(artifacts, `lessons-${name}.png`) });
}

export const tests = [
  {
    name: 'a hardware lesson pages to its exercise and exports its cheat sheet',
    run: () =>
      withLessons(async (page, app) => {
        await skipTour(page);
        await open(page, 'Technické vybavení', '1. ročník', 'Základní deska');
        await heading(page, 'Základní deska').first().waitFor();
        assertEqual(await depth(page), 3, 'the lesson is the third page');
        // The video chip tells the lesson video's length and swaps the slides for the player,
        // which starts at once; the bottom bar then leads only to the exercise.
        const chip = top(page).getByRole('radio', { name: /^Video · \d+:\d\d$/ });
        await chip.click();
        await top(page).locator('[data-testid="video-play"]').waitFor();
        await top(page).locator('[data-testid="chapter-0"]').waitFor();
        await page.waitForFunction(
          () => document.querySelector('[data-testid="video-time"]').textContent.trim() !== '0:00',
          null,
          { timeout: 15000 },
        );
        await button(page, 'Na cvičení').waitFor();
        assertEqual(await button(page, 'Další').count(), 0, 'no next slide under the video');
        await top(page).getByRole('radio', { name: 'Slajdy', exact: true }).click();
        await top(page).locator('[data-testid="video-play"]').waitFor({ state: 'detached' });
        // Back is not offered on the first slide.
        assertEqual(await button(page, 'Zpět').count(), 0, 'no back button on the first slide');
        await button(page, 'Další').click();
        await button(page, 'Zpět').waitFor();
        await button(page, 'Další').click();
        await button(page, 'Na cvičení').waitFor();

        const sheet = await download(page, app.runtimeDir);
        assertEqual(sheet.name, 'zakladni-deska.pdf', 'file name of the cheat sheet');
        checkPdf(sheet.saved, [
          'QUILLBROOK · TECHNICKÉ VYBAVENÍ',
          'Základní deska',
          'Co na desce najdeš',
          '• Základní deska propojuje všechny součásti počítače.',
          'Rozměry desek',
          'Vytvořeno v aplikaci Quillbrook',
          '1',
        ]);
        // The file stays in the program's own folder, readable by the learner alone.
        const written = path.join(app.runtimeDir, 'quillbrook', 'sheets', 'zakladni-deska.pdf');
        assertEqual(statSync(written).mode & 0o777, 0o600, 'mode of the written file');

        await button(page, 'Na cvičení').click();
        await page.waitForFunction(() => history.state && history.state.qb === 4);
        assertEqual(await button(page, 'Na cvičení').count(), 0, 'the lesson has left');
      }),
  },
  {
    name: 'a book of the reading list shows its notes and exports them',
    run: () =>
      withLessons(async (page, app) => {
        await skipTour(page);
        await open(page, 'Český jazyk a literatura', 'Maturitní četba');
        await top(page).getByText('R.U.R.', { exact: true }).first().click();
        await heading(page, 'R.U.R.').first().waitFor();
        await top(page).getByText('Poznámky k dílu', { exact: true }).waitFor();
        const sheet = await download(page, app.runtimeDir);
        assertEqual(sheet.name, 'karel-capek-r-u-r.pdf', 'file name of the book sheet');
        checkPdf(sheet.saved, ['QUILLBROOK · MATURITNÍ ČETBA', 'Karel Čapek – R.U.R.', 'Karel Čapek']);
      }),
  },
  {
    name: 'a programming lesson run marks its row done, also after a restart',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-lessons-data-'));
      try {
        await withLessons(async (page) => {
          await skipTour(page);
          await open(page, 'Programování', '1. ročník');
          await top(page).getByText('0 / ', { exact: false }).first().waitFor();
          const first = await top(page).locator(css`.lrow`).first().innerText();
          await top(page).locator(css`.lrow`).first().click();
          await button(page, 'Spustit').click();
          await closeCelebration(page);
          await top(page).getByText('Hotovo', { exact: true }).waitFor();
          await page.goBack();
          await top(page).getByText('1 / ', { exact: false }).first().waitFor();
          assert(first.length > 0, 'the first row has a title');
        }, { dataDir });
        await withLessons(async (page) => {
          await open(page, 'Programování', '1. ročník');
          await top(page).getByText('1 / ', { exact: false }).first().waitFor();
        }, { dataDir });
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'the program editor sends its changes: a long pasted program, then keys in it, reach the program whole',
    run: () =>
      withLessons(async (page) => {
        await skipTour(page);
        await open(page, 'Programování', '1. ročník');
        await top(page).locator(css`.lrow`).first().click();
        const editor = page.getByRole('textbox', { name: 'Program.cs', exact: true });
        await editor.waitFor();
        // The run button is the prominent one: filled with the accent's solid colour.
        const run = button(page, 'Spustit');
        const fills = await run.evaluate((el) =>
          [el, ...el.querySelectorAll('*')].map((e) => getComputedStyle(e).backgroundColor).filter((c) => c !== 'rgba(0, 0, 0, 0)'),
        );
        assert(fills.length > 0, 'the run button is filled');

        // A 200,000-character program pasted, then keys typed at its end, in its middle and
        // over a selection, with characters of one, two and four bytes: what the program holds
        // shows as the input field it opens for a program that reads input.
        await editor.click();
        await page.keyboard.press('Control+A');
        const long = '// ž😀\n' + 'x'.repeat(200000) + '\n';
        await editor.evaluate((el, text) => {
          el.setRangeText(text, 0, el.value.length, 'end');
          el.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
        }, long);
        // From here on every message the page sends is noted by its size: a key sends the
        // change, not the 200,000 characters.
        await page.evaluate(() => {
          const send = WebSocket.prototype.send;
          window.qbSentSizes = [];
          WebSocket.prototype.send = function (data) {
            window.qbSentSizes.push(typeof data === 'string' ? data.length : data.byteLength ?? data.size);
            return send.call(this, data);
          };
        });
        await page.keyboard.type('Console.Read');
        await page.keyboard.type('Line();', { delay: 40 });
        const sizes = await page.evaluate(() => window.qbSentSizes);
        assert(sizes.length >= 19 && Math.max(...sizes) < 1000, 'each key sends a small message: ' + Math.max(...sizes));
        await page.getByRole('textbox', { name: 'Vstup programu' }).waitFor();
        // Deleting the word hides it again; typing it back shows it.
        for (let i = 0; i < 7; i++) await page.keyboard.press('Backspace');
        await page.getByRole('textbox', { name: 'Vstup programu' }).waitFor({ state: 'detached' });
        await page.keyboard.type('Line();');
        await page.getByRole('textbox', { name: 'Vstup programu' }).waitFor();
        // A key typed after the emoji near the start, where the page counts two units.
        await editor.evaluate((el) => {
          el.setSelectionRange(5, 5);
        });
        await page.keyboard.type('!');
        const typed = await editor.inputValue();
        assertEqual(typed.slice(0, 8), '// ž😀!\n', 'the field after the emoji');
        // The program holds the same text: the wide layout draws the editor afresh from it.
        await page.setViewportSize({ width: 1280, height: 800 });
        await page.waitForFunction(() => {
          const el = document.querySelector('textarea[aria-label="Program.cs"]');
          return el && el.getBoundingClientRect().left > 400;
        });
        await animationsEnded(page);
        assert((await editor.inputValue()) === typed, 'the program holds what was typed');
        await button(page, 'Obnovit').click();
        await page.getByRole('textbox', { name: 'Vstup programu' }).waitFor({ state: 'detached' });
        assert((await editor.inputValue()).length < 1000, 'the reset program is the lesson\'s');
      }),
  },
  {
    name: 'screenshots of the lesson screens in both colour modes',
    run: () =>
      withLessons(async (page) => {
        await skipTour(page);
        for (const [label, mode] of [['Světlý', 'light'], ['Tmavý', 'dark']]) {
          await home(page);
          await page.getByRole('tab', { name: 'Nastavení' }).click();
          await choice(page, label).click();
          await drawnIn(page, mode);
          await open(page, 'Technické vybavení');
          await shot(page, `index-${mode}`, top(page).getByText('1. ročník', { exact: true }));
          await top(page).getByText('1. ročník', { exact: true }).click();
          await shot(page, `list-${mode}`, top(page).getByText('Základní deska', { exact: true }));
          await top(page).getByText('Základní deska', { exact: true }).click();
          await button(page, 'Další').click();
          await shot(page, `slides-${mode}`, button(page, 'Zpět'));
          await top(page).getByRole('radio', { name: /^Video · \d+:\d\d$/ }).click();
          await top(page).locator('[data-testid="chapter-0"]').waitFor();
          await shot(page, `video-tab-${mode}`, top(page).locator('[data-testid="video-play"]'));
          await open(page, 'Programování', '1. ročník');
          await top(page).locator(css`.lrow`).first().click();
          await button(page, 'Spustit').click();
          if (mode === 'light') await closeCelebration(page);
          await shot(page, `code-${mode}`, top(page).getByText('Hotovo', { exact: true }));
          await page.setViewportSize({ width: 1200, height: 800 });
          await shot(page, `code-wide-${mode}`, top(page).getByText('Hotovo', { exact: true }));
          await page.setViewportSize({ width: 430, height: 900 });
          await open(page, 'Český jazyk a literatura');
          await shot(page, `czech-${mode}`, top(page).getByText('Maturitní četba', { exact: true }));
          await top(page).getByText('Maturitní četba', { exact: true }).click();
          await shot(page, `reading-${mode}`, top(page).getByText('R.U.R.', { exact: true }));
          await top(page).getByText('R.U.R.', { exact: true }).first().click();
          await shot(page, `book-${mode}`, top(page).getByText('Poznámky k dílu', { exact: true }));
          await open(page, 'Německý jazyk', 'Učebnice');
          await shot(page, `roadmap-${mode}`, top(page).locator(css`.lrow`));
          await top(page).locator(css`.lrow`).first().click();
          await shot(page, `unit-${mode}`, top(page).getByText('Zahlen von 0 bis 12', { exact: true }));
        }
      }),
  },
];
