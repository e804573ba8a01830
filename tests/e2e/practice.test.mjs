// Subject practice in the real program, on a copy of the resources whose extra home tiles open
// the subnetting exercise, a maths lesson, an IT course quiz and year list, an English unit and
// a book quiz: subnetting and maths solved, the English unit heard (audio plays, the highlight
// moves, pause, speed, slider, transcript tap) and checked, and after a restart on the same
// data folder the IT course year list shows the quiz done. Screens in light and dark mode.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { artifacts, assert, assertEqual, skipTourIfShown } from './harness.mjs';
import { practiceResources, button, byId, top, startOn, closeCelebrationIfShown, shot as shotNamed, colourMode, goHome, openTile } from './practiceApp.mjs';

const tiles = [
  { icon: 'e2e-vlsm', key: 'E2E podsítě', target: 'netex1', open: true },
  { icon: 'e2e-mat', key: 'E2E matika', target: 'matex2', open: true },
  { icon: 'e2e-net2', key: 'E2E směrování', target: 'net2ex1', open: true },
  { icon: 'e2e-year', key: 'E2E ročník', target: 'net2map', open: true },
  { icon: 'e2e-en', key: 'E2E angličtina', target: 'en1ex2', open: true },
  { icon: 'e2e-book', key: 'E2E kytice', target: 'cetba_kytice_quiz', open: true },
];

const shot = (page, name) => shotNamed(page, `practice-${name}`);

export const tests = [
  {
    name: 'practice: subnetting, maths, an English unit heard and checked, the IT year list after a restart',
    async run() {
      const { dir, content } = practiceResources(tiles);
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-practice-data-'));
      const tr = (key) => (content.i18n[key] && content.i18n[key].cs) || key;
      let app = await startOn(dir, dataDir);
      try {
        const { page } = app;
        await skipTourIfShown(page);

        // Subnetting: the first task typed and checked, the others revealed.
        await openTile(page, 'E2E podsítě');
        await page.getByText(tr('net_ex_title')).first().waitFor();
        const first = content.net.answers[0];
        for (let r = 0; r < first.length; r++) {
          await top(page).getByRole('button', { name: /^Prefix/ }).nth(r).click();
          await page.getByRole('dialog').getByText('/' + first[r].pfx, { exact: true }).click();
          await page.getByRole('dialog').waitFor({ state: 'detached' });
          await top(page).getByPlaceholder('síť', { exact: true }).nth(r).fill(first[r].net);
          await top(page).getByPlaceholder('broadcast', { exact: true }).nth(r).fill(first[r].bcast + ' ');
          await top(page).getByPlaceholder('první uzel', { exact: true }).nth(r).fill(first[r].lo);
          await top(page).getByPlaceholder('poslední uzel', { exact: true }).nth(r).fill(first[r].hi);
        }
        await shot(page, 'vlsm-filled-light');
        await top(page).getByRole('button', { name: tr('check'), exact: true }).first().click();
        await page.getByText(tr('feedback_ok')).first().waitFor();
        const reveals = top(page).getByRole('button', { name: tr('net_solution'), exact: true });
        for (let t = 1; t < content.net.tasks.length; t++) await reveals.nth(t).click();
        await closeCelebrationIfShown(page);
        await shot(page, 'vlsm-done-light');

        // Maths: every problem of the second lesson typed right.
        await openTile(page, 'E2E matika');
        const typed = ['4; 3', '7; -3', '6', '7'];
        for (let i = 0; i < typed.length; i++) await top(page).locator('input').nth(i).fill(typed[i]);
        await button(page, tr('check')).click();
        await page.getByText(tr('feedback_ok')).first().waitFor();
        await closeCelebrationIfShown(page);
        await shot(page, 'maths-light');

        // The IT course quiz: every right option picked.
        await openTile(page, 'E2E směrování');
        const quiz = content.net2.find((l) => l.id === 1).quiz;
        for (let i = 0; i < quiz.length; i++) {
          const card = top(page).getByText(quiz[i].prompt, { exact: true }).first();
          await card.scrollIntoViewIfNeeded();
          await top(page).getByRole('radio', { name: quiz[i].options[quiz[i].correct || 0], exact: true }).first().click();
        }
        await button(page, tr('check')).click();
        await closeCelebrationIfShown(page);

        // The English unit, in dark mode: checking before listening is refused.
        await goHome(page);
        await colourMode(page, 'Tmavý');
        await openTile(page, 'E2E angličtina');
        await byId(page, 'listen-block').waitFor();
        await shot(page, 'english-idle-dark');
        await button(page, tr('check')).click();
        await page.getByText(tr('en_listen_first')).first().waitFor();

        await byId(page, 'listen-play').click();
        await page.waitForFunction(() => {
          const a = document.querySelector('audio');
          return a && !a.paused && a.currentTime > 0;
        }, null, { timeout: 15000 });
        await byId(page, 'segment-active').first().waitFor({ timeout: 15000 });
        const firstActive = await byId(page, 'segment-active').first().innerText();
        await page.waitForFunction((before) => {
          const active = document.querySelector('[data-testid="segment-active"]');
          return active && active.innerText !== before;
        }, firstActive, { timeout: 20000 });
        await shot(page, 'english-playing-dark');

        await byId(page, 'listen-play').click();
        await button(page, tr('en_resume')).waitFor();
        await page.waitForFunction(() => document.querySelector('audio').paused);
        await byId(page, 'listen-play').click();
        await button(page, tr('en_pause')).waitFor();

        // A faster speed is the speaker's (its chip alone drawn as the chosen one), and the speech
        // heard is made again at it from where it was.
        const speeds = ['0.75×', '0.9×', '1.0×', '1.25×'];
        const weights = () =>
          Promise.all(speeds.map((speed) => byId(page, 'speed-' + speed).first().getByText(speed).evaluate((el) => getComputedStyle(el).fontWeight)));
        const unchosen = (await weights())[3];
        const heard = await page.evaluate(() => document.querySelector('audio').getAttribute('src'));
        await byId(page, 'speed-1.25×').click();
        await page.waitForFunction((was) => {
          const a = document.querySelector('audio');
          return a && a.getAttribute('src') !== was && !a.paused;
        }, heard, { timeout: 15000 });
        const after = await weights();
        assert(after[3] !== unchosen, 'the 1.25× chip drawn as the chosen one: ' + after.join(' '));
        assertEqual(after.slice(0, 3).join(' '), [unchosen, unchosen, unchosen].join(' '), 'the other chips drawn as not chosen');
        // A tap at the slider's start goes back to the first turn, and it plays on from there.
        await byId(page, 'listen-slider').first().click({ position: { x: 3, y: 12 } });
        await page.waitForFunction((first) => {
          const active = document.querySelector('[data-testid="segment-active"]');
          return active && active.innerText === first && !document.querySelector('audio').paused;
        }, firstActive, { timeout: 15000 });
        const segments = byId(page, 'segment');
        await segments.last().click();
        // The turn that was playing stays lit until the program has taken the tap: wait for the tapped one.
        await byId(page, 'segment-active').filter({ hasText: 'football' }).first().waitFor();
        await page.waitForFunction(() => !document.querySelector('audio').paused);

        const unit = content.en.find((l) => l.id === 2);
        for (const q of unit.listenQuiz) {
          await top(page).getByText(q.prompt, { exact: true }).first().scrollIntoViewIfNeeded();
          await top(page).getByRole('radio', { name: q.options[q.correct || 0], exact: true }).first().click();
        }
        await button(page, tr('check')).click();
        await page.getByText(tr('feedback_ok')).first().waitFor();
        await closeCelebrationIfShown(page);
        await shot(page, 'english-checked-dark');
        await goHome(page);
        await colourMode(page, 'Světlý');

        // The book quiz opens on its first question.
        await openTile(page, 'E2E kytice');
        const book = content.books.find((b) => b.id === 'kytice');
        await top(page).getByText(book.quiz[0].prompt, { exact: true }).waitFor();
        await top(page).getByText(`Otázka 1/${book.quiz.length}`, { exact: true }).waitFor();
        await shot(page, 'book-quiz-light');
        await app.stop();

        // A restart on the same data: the course quiz shows done in its year list.
        app = await startOn(dir, dataDir);
        await skipTourIfShown(app.page);
        await openTile(app.page, 'E2E ročník');
        await top(app.page).getByText(tr('net2_l1_title')).first().waitFor();
        await shot(app.page, 'it-year-after-restart-light');
        const row = await top(app.page).getByText(tr('net2_l1_title')).first().locator('xpath=ancestor::*[@role="button" or self::button][1]').innerHTML();
        assert(/check/.test(row), 'the first lesson shows its done mark: ' + row.slice(0, 400));
        await colourMode(app.page, 'Tmavý');
        await shot(app.page, 'it-year-after-restart-dark');
        await app.stop();
      } catch (e) {
        await app.page.screenshot({ path: path.join(artifacts, 'practice-failure.png') }).catch(() => {});
        await app.abort();
        throw e;
      } finally {
        rmSync(dir, { recursive: true, force: true });
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
];
