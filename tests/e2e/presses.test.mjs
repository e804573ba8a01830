// One press, one action in the real program: a control pressed twice before the program has
// answered the first press acts once. The two presses leave the page in one go, as a quick
// double tap or a double Enter does on a busy machine, so the second one always meets the
// screen as it was: the mistakes drill's check, the vocabulary trainer's Enter and a maths check.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { skipTourIfShown, closeCelebrationIfShown, savedMistakes, artifacts, assert, assertEqual } from './harness.mjs';
import { practiceResources, startOn, openTile, goHome } from './practiceApp.mjs';
import { withWindow, phone, topPage as top, openGermanExercise } from './appWindow.mjs';
import { css } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const exact = (page, text) => page.getByText(text, { exact: true });

// Two clicks on the button named `name`, in one task of the page.
const doubleTap = (page, name) =>
  page.evaluate(
    ([name, buttons]) => {
      const target = [...document.querySelectorAll(buttons)].find((b) => b.textContent.trim() === name);
      target.click();
      target.click();
    },
    [name, css`.tabc button`],
  );

// A maths lesson's problems, from a tile of their own on the home, opened for `body(page, dataDir)`.
async function withMathsLesson(body) {
  const { dir } = practiceResources([{ icon: 'e2e-mat', key: 'E2E matika', target: 'matex2', open: true }]);
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-press-data-'));
  const app = await startOn(dir, dataDir);
  try {
    await skipTourIfShown(app.page);
    await openTile(app.page, 'E2E matika');
    await body(app.page, dataDir);
    await app.stop();
  } catch (error) {
    await app.abort();
    throw error;
  } finally {
    rmSync(dir, { recursive: true, force: true });
    rmSync(dataDir, { recursive: true, force: true });
  }
}

export const tests = [
  {
    name: "a double tap on the mistakes drill's check shows the verdict of the question it checked",
    run: () =>
      withWindow(phone, async (page) => {
        // A grammar quiz checked with nothing picked leaves a mistake per question.
        await page.getByRole('button', { name: /Český jazyk a literatura/ }).first().click();
        await top(page).getByText('Mluvnice', { exact: true }).first().click();
        await top(page).getByText('Čárky v souvětí', { exact: true }).first().click();
        await button(page, 'Zkontrolovat').click();
        await exact(page, 'Ještě ne, zkus to znovu.').waitFor();
        await closeCelebrationIfShown(page);
        await goHome(page);
        await page.getByRole('button', { name: /^Chyby/ }).click();
        await page.getByRole('button', { name: /^Procvičit otázky/ }).click();
        await exact(page, '1 / 5').waitFor();
        await top(page).getByRole('radio', { name: 'Myslím že, přijde.', exact: true }).click();
        await doubleTap(page, 'Zkontrolovat');
        // The verdict, the right answer and the explanation of the first question stay.
        await exact(page, 'Ještě ne, zkus to znovu.').waitFor();
        await exact(page, 'Proč je to takhle').waitFor();
        await button(page, 'Další').waitFor();
        assertEqual(await exact(page, '1 / 5').count(), 1, 'still the first question');
        await page.screenshot({ path: path.join(artifacts, 'presses-drill.png') });
        // Pressed again once the answer is on the page, the button goes on.
        await button(page, 'Další').click();
        await exact(page, '2 / 5').waitFor();
      }),
  },
  {
    name: 'a double Enter in the vocabulary trainer checks the card once',
    run: () =>
      withWindow(phone, async (page) => {
        await openGermanExercise(page, 'Slovíčka');
        await exact(page, '0 / 7').waitFor();
        const field = top(page).getByRole('textbox');
        await field.fill('hallo');
        await field.evaluate((input) => {
          for (let i = 0; i < 2; i++) input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
        });
        await exact(page, '1 / 7').waitFor();
        await exact(page, 'dobrý den').waitFor();
        // The next card was not checked empty: no answer shown, nothing moved to the end.
        assertEqual(await page.getByText(/^Správně je/).count(), 0, 'no answer shown for the next card');
        assertEqual(await field.inputValue(), '', 'the field is empty for the next card');
        // Enter once the answer is on the page checks the next card.
        await field.press('Enter');
        await page.getByText(/^Správně je/).waitFor();
      }),
  },
  {
    name: 'a double tap on a maths check records each wrong answer once',
    run: () =>
      withMathsLesson(async (page, dataDir) => {
        await top(page).locator('input').first().fill('-987654');
        await doubleTap(page, 'Zkontrolovat');
        await button(page, 'Zkontrolovat').waitFor();
        await page.waitForFunction(
          (texts) => [...document.querySelectorAll(texts)].some((t) => t.textContent.startsWith('Ještě ne')),
          css`.tabc .t`,
        );
        await closeCelebrationIfShown(page);
        const wrongCounts = () => savedMistakes(dataDir).filter((item) => item.subjectKey === 'function').map((item) => item.wrongCount);
        const once = wrongCounts();
        assert(once.length > 0, 'the wrong answers are saved');
        assertEqual(once.join(','), once.map(() => 1).join(','), 'times each answer counts as wrong');
        // Checked again later, each counts again.
        await button(page, 'Zkontrolovat').click();
        const deadline = Date.now() + 10000;
        while (wrongCounts().join(',') !== once.map(() => 2).join(',') && Date.now() < deadline) await page.waitForTimeout(100);
        assertEqual(wrongCounts().join(','), once.map(() => 2).join(','), 'times each answer counts as wrong after a second check');
      }),
  },
  {
    name: 'a field left for the next one keeps the focus there, whatever updates were on their way',
    run: () =>
      withMathsLesson(async (page) => {
        await top(page).locator('input').nth(1).waitFor();
        // Typing in the first field and moving to the second in one task of the page, as a quick
        // Tab does on a busy machine: the program answers the first field's focus after the page
        // has moved on. The focus never goes back to the first field, so typing lands where the
        // learner is.
        await top(page).locator('input').first().evaluate((first, inputs) => {
          const second = [...document.querySelectorAll(inputs)][1];
          window.__refocused = 0;
          first.focus();
          first.value = '4';
          first.dispatchEvent(new Event('input', { bubbles: true }));
          first.addEventListener('focus', () => window.__refocused++);
          second.focus();
        }, css`.tabc input`);
        await page.waitForFunction(() => window.qbPage.unanswered() === 0);
        await page.keyboard.insertText('7');
        await page.waitForFunction(() => window.qbPage.unanswered() === 0);
        assertEqual(await page.evaluate(() => window.__refocused), 0, 'times the first field took the focus back');
        assertEqual(await top(page).locator('input').nth(1).inputValue(), '7', 'the second field');
        assertEqual(await top(page).locator('input').first().inputValue(), '4', 'the first field');
      }),
  },
];
