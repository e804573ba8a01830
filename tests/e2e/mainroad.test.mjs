// The main road through the real program: the practice home, networking, year 1, a lesson read
// to its last slide, its quiz solved, and the lesson's row done on the list, also after a
// restart on the same data folder.
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  withApp,
  artifacts,
  here,
  assert,
  assertEqual,
  skipTour,
  animationsEnded,
} from './harness.mjs';
import { css } from './cssClasses.mjs';

const content = JSON.parse(readFileSync(path.join(here, '..', '..', 'resources', 'content.json'), 'utf8'));
const tr = (key) => (content.i18n[key] && content.i18n[key].cs) || key;

// The second networking lesson: a slide lesson whose exercise is a quiz (the first is the
// subnetting exercise).
const lesson = content.net.lessons.find((l) => l.id === 2);
const lessonTitle = tr(lesson.titleKey);

const button = (page, name) => page.getByRole('button', { name, exact: true });
const heading = (page, name) => page.getByRole('heading', { name, exact: true });
const top = (page) => page.locator(css`.tabc .nav > .page`).last();
const depth = (page) => page.evaluate(() => (history.state && history.state.qb) || 0);

const withProgram = (dataDir, run) => withApp(run, { dataDir });

// Home, networking, year 1: the list of the first year's lessons.
async function openYearOne(page) {
  await page.getByRole('tab', { name: tr('subjects_title') }).click();
  await button(page, tr('net_years_title')).click();
  await heading(page, tr('net_years_title')).first().waitFor();
  await top(page).getByText(tr('net_year1'), { exact: true }).first().click();
  await heading(page, tr('net_year1')).first().waitFor();
}

// Whether the list row titled `title` shows the done check.
function rowDone(page, title) {
  return top(page).evaluate(
    (root, [wanted, rows]) =>
      [...root.querySelectorAll(rows)].some(
        (row) => row.innerText.includes(wanted) && row.querySelector('[style*="#ph-check)"]') !== null,
      ),
    [title, css`.lrow`],
  );
}

async function shot(page, name) {
  await animationsEnded(page);
  const file = path.join(artifacts, `mainroad-${name}.png`);
  await page.screenshot({ path: file });
  assert(statSync(file).size > 15000, 'screenshot has content: ' + file);
}

export const tests = [
  {
    name: 'home, networking, year 1, a lesson, its quiz: the row is done, also after a restart',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-mainroad-'));
      const total = content.net.lessons.length;
      try {
        await withProgram(dataDir, async (page) => {
          await skipTour(page);
          await openYearOne(page);
          await top(page).getByText(`0 / ${total}`, { exact: true }).waitFor();
          assertEqual(await rowDone(page, lessonTitle), false, 'the lesson is open before its quiz');
          await shot(page, 'list-light');

          await top(page).getByText(lessonTitle, { exact: true }).first().click();
          await heading(page, lessonTitle).first().waitFor();
          assertEqual(await depth(page), 3, 'the lesson is the third page');
          // One slide at a time: each tap waits for the slide it brings, so a tap is never
          // spent on a button the update is replacing.
          for (let slide = 1; slide < lesson.slides.length; slide++) {
            await button(page, tr('net_slide_next')).click();
            await top(page).getByText(tr(lesson.slides[slide].title), { exact: true }).first().waitFor();
          }
          await shot(page, 'lesson-last-slide-light');
          await button(page, tr('net_slide_start')).click();
          await page.waitForFunction(() => history.state && history.state.qb === 4);

          // The quiz: every right option picked, then the check.
          for (const question of lesson.quiz) {
            const card = top(page).getByText(question.prompt, { exact: true }).first();
            await card.scrollIntoViewIfNeeded();
            await top(page)
              .getByRole('radio', { name: question.options[question.correct || 0], exact: true })
              .first()
              .click();
          }
          await button(page, tr('check')).click();
          await page.getByText(tr('feedback_ok')).first().waitFor();
          // The first completion of the day opens the streak celebration.
          await button(page, tr('streak_ignite_cta')).click();
          await page.getByRole('dialog').waitFor({ state: 'detached' });
          await shot(page, 'quiz-done-light');

          // Back past the lesson to the list: the row is done.
          await page.goBack();
          await page.goBack();
          await page.waitForFunction(() => history.state && history.state.qb === 2);
          await top(page).getByText(`1 / ${total}`, { exact: true }).waitFor();
          assertEqual(await rowDone(page, lessonTitle), true, 'the lesson is done on its list');
        });

        // A restart on the same data: no tutorial, the row still done.
        await withProgram(dataDir, async (page) => {
          await page.getByRole('tab', { name: tr('subjects_title') }).waitFor();
          assertEqual(await page.getByRole('dialog').count(), 0, 'no tutorial after a restart');
          await openYearOne(page);
          await top(page).getByText(`1 / ${total}`, { exact: true }).waitFor();
          assertEqual(await rowDone(page, lessonTitle), true, 'the lesson is done after a restart');
        });
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
];
