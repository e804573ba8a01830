// One press, one action at a person's pace, in the real program: the two presses of a double tap
// or a double Enter, 150 and then 300 ms apart, act once, though the program has answered the
// first when the second comes: the second lands on what took the pressed control's place
// (the drill's "Další" that replaced its check, the exam's next "Další", the maths check with its
// marks shown, the vocabulary card emptied for the next word). The same control pressed again
// once the double-press interval has passed acts again.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { skipTourIfShown, closeCelebrationIfShown, savedMistakes, artifacts, assert, assertEqual, choice, doublePressIntervalPassed } from './harness.mjs';
import { practiceResources, startOn, openTile, goHome } from './practiceApp.mjs';
import { withWindow, phone, desktop, topPage as top, openGermanExercise } from './appWindow.mjs';
import { css } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const exact = (page, text) => page.getByText(text, { exact: true });

// The spacing of the two presses of each round: a quick and a slow double tap.
const gaps = [150, 300];

// Notes the time of each press the page receives from the person (trusted pointer and key
// presses), so a round can say how far apart its two presses arrived.
const notePresses = (page) =>
  page.evaluate(() => {
    window.__presses = [];
    for (const type of ['mousedown', 'keydown'])
      window.addEventListener(type, (event) => event.isTrusted && window.__presses.push(event.timeStamp), true);
  });

// A press of a person through the browser's own input path, each event stamped with the time
// the person made it (`at`, in seconds): what a page reads of a press's time. A busy machine
// delivers a press late, so timing the two presses of a round by when they are sent would
// space them as the machine pleases; stamped, they are `gap` apart as the person pressed them.
const mousePress = (point) => async (cdp, at, count) => {
  const [x, y] = point;
  await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, timestamp: at - 0.02 });
  await cdp.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: count, timestamp: at });
  await cdp.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: count, timestamp: at + 0.06 });
};
const enterPress = async (cdp, at) => {
  const key = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key, text: '\r', unmodifiedText: '\r', timestamp: at });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key, timestamp: at + 0.06 });
};

// Presses twice with `press`, `gap` ms apart: two real presses in separate tasks of the page, as
// a person's double tap or double Enter. The second comes once the program has answered the
// first, as it has long before a person presses again, and no sooner than `gap` ms after it.
async function pressTwice(page, press, gap) {
  const cdp = await page.context().newCDPSession(page);
  const before = await page.evaluate(() => window.__presses.length);
  const first = Date.now() / 1000;
  await press(cdp, first, 1);
  await page.waitForFunction(() => window.qbPage.unanswered() === 0);
  // The spacing of the two presses is what the round checks, not a wait for the page.
  const left = first * 1000 + gap - Date.now();
  if (left > 0) await page.waitForTimeout(left);
  await press(cdp, first + gap / 1000, 2);
  await cdp.detach();
  const times = await page.evaluate((n) => window.__presses.slice(n), before);
  assertEqual(times.length, 2, 'presses the page received');
  assertEqual(Math.round(times[1] - times[0]), gap, 'ms between the presses as the page saw them');
  // Every press the page sent has been answered: what the second one did is on the page.
  await page.waitForFunction(() => window.qbPage.unanswered() === 0);
}

// Two taps of the mouse on the middle of `locator`.
const tapTwice = async (page, locator, gap) => {
  const box = await locator.boundingBox();
  await pressTwice(page, mousePress([box.x + box.width / 2, box.y + box.height / 2]), gap);
};

// Two presses of Enter on what has the focus.
const enterTwice = (page, gap) => pressTwice(page, enterPress, gap);

// A program on a copy of the resources whose home has the tiles `tiles`, for `body(page, dataDir)`.
async function withTiles(tiles, body, viewport = phone) {
  const { dir } = practiceResources(tiles);
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-press-data-'));
  const app = await startOn(dir, dataDir);
  try {
    await app.page.setViewportSize(viewport);
    await notePresses(app.page);
    await skipTourIfShown(app.page);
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

// The double presses, one program each: how to reach the control, and each round's double
// press at its gap with what it must leave on the page.
const doublePresses = [
  {
    name: "the mistakes drill's check shows the verdict of the question it checked",
    run: () =>
      withWindow(phone, async (page) => {
        await notePresses(page);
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
        for (const [i, gap] of gaps.entries()) {
          const number = `${i + 1} / 5`;
          await exact(page, number).waitFor();
          await top(page).getByRole('radio').first().click();
          await tapTwice(page, button(page, 'Zkontrolovat'), gap);
          await closeCelebrationIfShown(page);
          // The verdict of this question stays, with "Další" that the second tap did not take.
          assertEqual(await exact(page, number).count(), 1, `still question ${number} after a double tap ${gap} ms apart`);
          assertEqual(await top(page).getByText(/^(Ještě ne, zkus to znovu\.|Výborně.*)$/).count(), 1, 'the verdict shown');
          assertEqual(await button(page, 'Další').count(), 1, 'the next button waits');
          if (i === 0) await page.screenshot({ path: path.join(artifacts, 'presses-drill.png') });
          // Pressed once the interval has passed, it goes on.
          await button(page, 'Další').click();
          await exact(page, `${i + 2} / 5`).waitFor();
        }
      }),
  },
  {
    name: 'a maths check records each wrong answer once per check',
    run: () =>
      withTiles([{ icon: 'e2e-mat', key: 'E2E matika', target: 'matex2', open: true }], async (page, dataDir) => {
        await openTile(page, 'E2E matika');
        await top(page).locator('input').first().fill('-987654');
        const check = button(page, 'Zkontrolovat');
        const wrongCounts = () => savedMistakes(dataDir).filter((item) => item.subjectKey === 'function').map((item) => item.wrongCount);
        for (const [i, gap] of gaps.entries()) {
          await doublePressIntervalPassed(page);
          await tapTwice(page, check, gap);
          await closeCelebrationIfShown(page);
          const counts = wrongCounts();
          assert(counts.length > 0, 'the wrong answers are saved');
          // Each double tap is one check: a check pressed again later counts again.
          assertEqual(counts.join(','), counts.map(() => i + 1).join(','), `times each answer counts as wrong after ${i + 1} double taps`);
        }
      }),
  },
  {
    name: "the mock exam's next button moves on by one question",
    run: () =>
      withTiles(
        [{ icon: 'e2e-exam', key: 'E2E zkouška', target: 'exam', open: true }],
        async (page) => {
          await openTile(page, 'E2E zkouška');
          await button(page, 'Matematika').click();
          await choice(page, 'Krátká (10)').click();
          await button(page, 'Začít zkoušku').click();
          for (const [i, gap] of gaps.entries()) {
            await exact(page, `Otázka ${i + 1} z 10`).waitFor();
            await doublePressIntervalPassed(page);
            await tapTwice(page, button(page, 'Další'), gap);
            const shown = await top(page).getByText(/^Otázka \d+ z 10$/).textContent();
            assertEqual(shown, `Otázka ${i + 2} z 10`, `the question after a double tap ${gap} ms apart`);
          }
        },
        desktop,
      ),
  },
  {
    name: 'a double Enter in the vocabulary trainer checks the card once and never the next one empty',
    run: () =>
      withWindow(phone, async (page) => {
        await notePresses(page);
        await openGermanExercise(page, 'Slovíčka');
        const field = top(page).getByRole('textbox');
        const words = [
          ['ahoj', 'hallo'],
          ['dobrý den', 'guten Tag'],
          ['na shledanou', 'auf Wiedersehen'],
        ];
        for (const [i, gap] of gaps.entries()) {
          await exact(page, `${i} / 7`).waitFor();
          await exact(page, words[i][0]).waitFor();
          await field.fill(words[i][1]);
          await enterTwice(page, gap);
          await exact(page, `${i + 1} / 7`).waitFor();
          // The next card was not checked empty: no verdict, nothing moved to the end.
          await exact(page, words[i + 1][0]).waitFor();
          assertEqual(await page.getByText(/^Správně je/).count(), 0, `no answer shown for the next card after a double Enter ${gap} ms apart`);
          assertEqual(await field.inputValue(), '', 'the field is empty for the next card');
        }
        // An empty field checks nothing, however late the Enter.
        await field.press('Enter');
        await page.waitForFunction(() => window.qbPage.unanswered() === 0);
        assertEqual(await page.getByText(/^Správně je/).count(), 0, 'an empty field gives no verdict');
        await exact(page, words[2][0]).waitFor();
      }),
  },
];

export const tests = [
  ...doublePresses,
  {
    name: 'a field left for the next one keeps the focus there, whatever updates were on their way',
    run: () =>
      withTiles([{ icon: 'e2e-mat', key: 'E2E matika', target: 'matex2', open: true }], async (page) => {
        await openTile(page, 'E2E matika');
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
