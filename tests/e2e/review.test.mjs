// The mistakes review and the mock exam in the real program: an exam of typed maths problems
// answered wrongly, its results, the mistakes it saved (still there after a restart), and a
// drill that fixes them. The test runs on a copy of the resources whose extra subject tiles
// open the exam and the mistakes, so it does not depend on the home's own tiles.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { artifacts, here, assert, assertEqual, skipTourIfShown, choice, drawnIn, animationsEnded } from './harness.mjs';
import { startOn } from './practiceApp.mjs';

const repo = path.resolve(here, '..', '..');

// The resources with two more tiles on the home: "E2E zkouška" opens the exam, "E2E chyby"
// the mistakes.
function resourcesWithReviewTiles() {
  const dir = mkdtempSync(path.join(tmpdir(), 'qb-review-res-'));
  cpSync(path.join(repo, 'resources'), dir, { recursive: true });
  const file = path.join(dir, 'content.json');
  const content = JSON.parse(readFileSync(file, 'utf8'));
  content.subjects.unshift(
    { icon: 'e2e-exam', key: 'E2E zkouška', target: 'exam', open: true },
    { icon: 'e2e-mistakes', key: 'E2E chyby', target: 'mistakes', open: true },
  );
  writeFileSync(file, JSON.stringify(content));
  return dir;
}

const button = (page, name) => page.getByRole('button', { name, exact: true });
const heading = (page, name) => page.getByRole('heading', { name, exact: true });
const exact = (page, value) => page.getByText(value, { exact: true });

async function shot(page, name) {
  await animationsEnded(page);
  await page.screenshot({ path: path.join(artifacts, `review-${name}.png`) });
}

// Switches the colour mode in the settings tab and comes back to the practice tab, whose
// page keeps its state.
// The settings' colour mode by its label; back on the subjects' tab once the page is drawn in it
// and has come to rest, so that the next tap meets the page it means.
async function colourMode(page, label) {
  await page.getByRole('tab', { name: 'Nastavení' }).click();
  await choice(page, label).click();
  await drawnIn(page, label === 'Tmavý' ? 'dark' : 'light');
  await page.getByRole('tab', { name: 'Předměty' }).click();
  await page.getByRole('tab', { name: 'Předměty', selected: true }).waitFor();
  await animationsEnded(page);
}

// The texts of the page in reading order.
const texts = (page) =>
  page.evaluate(() => {
    const out = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const t = n.textContent.trim();
      if (t && n.parentElement && n.parentElement.offsetParent !== null) out.push(t);
    }
    return out;
  });

// The prompt of the question on screen: the text after the subject pill.
async function promptOnScreen(page) {
  const all = await texts(page);
  const pill = all.findIndex((t) => t.startsWith('Matematika · '));
  assert(pill >= 0, 'the subject pill is shown: ' + all.join(' | '));
  return all[pill + 1];
}

// Answers the running exam's questions: `answer(i)` gives the text to type into question i
// (1-based), or nothing to leave it blank.
async function answerExam(page, count, answer) {
  for (let i = 1; i <= count; i++) {
    await exact(page, `Otázka ${i} z ${count}`).waitFor();
    const text = answer(i);
    if (text !== undefined) await page.getByRole('textbox').fill(text);
    if (i < count) await button(page, 'Další').click();
  }
}

// One round of the drill over `count` typed mistakes: types `answer(prompt)`, checks and
// moves on, after `onFirst` for the first question; gives each prompt's right answer as shown.
async function drillRound(page, count, answer, { right, onFirst = async () => {} }) {
  const rightAnswers = new Map();
  for (let i = 1; i <= count; i++) {
    await exact(page, `${i} / ${count}`).waitFor();
    const prompt = await promptOnScreen(page);
    await page.getByRole('textbox').fill(answer(prompt));
    await button(page, 'Zkontrolovat').click();
    if (right) {
      await exact(page, 'Výborně, všechno je správně!').waitFor();
    } else {
      const shown = page.getByText(/^Správně: /);
      await shown.waitFor();
      rightAnswers.set(prompt, (await shown.textContent()).replace(/^Správně: /, ''));
    }
    if (i === 1) await onFirst();
    await button(page, i < count ? 'Další' : 'Zobrazit výsledek').click();
  }
  return rightAnswers;
}

// Scrolls the exam's results down to their end until all `count` review cards are on the page:
// the cards below the view come as the page is scrolled to them, and wherever it stops, those
// built reach at least half a screen below the visible part. Gives the last card's answer line.
async function scrollResultsToEnd(page, count) {
  const answers = page.getByText(/^Tvoje odpověď: /);
  const review = heading(page, 'Chybné odpovědi');
  await review.waitFor();
  for (let built = await answers.count(); built < count; built = await answers.count()) {
    const scroller = await review.evaluateHandle((el) => el.closest('[data-scroll]'));
    await page.waitForFunction(
      (el) => !el.dataset.scroll || el.scrollHeight >= el.scrollTop + 1.5 * el.clientHeight,
      scroller,
    );
    await scroller.evaluate((el) => {
      el.scrollTop = el.scrollHeight;
    });
    await answers.nth(built).waitFor();
  }
  const last = answers.nth(count - 1);
  await last.scrollIntoViewIfNeeded();
  return last;
}

export const tests = [
  {
    name: 'a wrongly answered exam is marked, its mistakes are kept and drilled right',
    run: async () => {
      const resources = resourcesWithReviewTiles();
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-review-data-'));
      let run = await startOn(resources, dataDir);
      try {
        let page = run.page;
        await skipTourIfShown(page);
        await colourMode(page, 'Světlý');

        // The setup in both modes: the page keeps its choices while the settings change.
        await button(page, 'E2E zkouška').click();
        await heading(page, 'Cvičná zkouška').first().waitFor();
        await button(page, 'Matematika').click();
        await choice(page, 'Krátká (10)').click();
        await shot(page, 'setup-light');
        await colourMode(page, 'Tmavý');
        await shot(page, 'setup-dark');
        await colourMode(page, 'Světlý');

        // Every answer wrong, the first one left blank; the clock counts down meanwhile.
        await button(page, 'Začít zkoušku').click();
        await exact(page, '10:00').waitFor();
        await exact(page, '09:58').waitFor({ timeout: 5000 });
        await answerExam(page, 10, (i) => (i > 1 ? '-987654' : undefined));
        await shot(page, 'running-light');
        await exact(page, 'Zodpovězeno 9 z 10').waitFor();
        await button(page, 'Odevzdat').click();
        // The day's first study: the streak's sheet opens over the results.
        await page.getByRole('dialog').getByRole('button', { name: 'Pokračovat', exact: true }).click();
        await page.getByRole('dialog').waitFor({ state: 'detached' });
        await heading(page, 'Výsledek zkoušky').first().waitFor();
        await exact(page, 'Nedostatečně').waitFor();
        await exact(page, 'Tvoje odpověď: Bez odpovědi').waitFor();
        await shot(page, 'results-light');
        await colourMode(page, 'Tmavý');
        await shot(page, 'results-dark');

        // The mistakes the exam saved.
        await page.goBack();
        await button(page, 'E2E chyby').click();
        await heading(page, 'Chyby').first().waitFor();
        await exact(page, 'Procvičit otázky: 10').waitFor();
        await shot(page, 'list-dark');
        await colourMode(page, 'Světlý');
        await shot(page, 'list-light');

        // A restart on the same data folder keeps them.
        await run.stop();
        run = await startOn(resources, dataDir);
        page = run.page;
        await skipTourIfShown(page);
        await button(page, 'E2E chyby').click();
        await exact(page, 'K procvičení: 10').waitFor();

        // A round answered wrongly shows every right answer...
        await button(page, 'Procvičit otázky: 10').click();
        const rightAnswers = await drillRound(page, 10, () => '-987654', {
          right: false,
          onFirst: () => shot(page, 'drill-light'),
        });
        await exact(page, 'Opraveno 0 z 10.').first().waitFor();
        assertEqual(rightAnswers.size, 10, 'right answers read');

        // ...and a new round, in the dark, fixes every mistake with them.
        await page.goBack();
        await colourMode(page, 'Tmavý');
        await button(page, 'E2E chyby').click();
        await button(page, 'Procvičit otázky: 10').click();
        await drillRound(page, 10, (prompt) => rightAnswers.get(prompt) ?? '', {
          right: true,
          onFirst: () => shot(page, 'drill-dark'),
        });
        await exact(page, 'Opraveno 10 z 10.').first().waitFor();
        await page.getByRole('button', { name: 'Zpět', exact: true }).last().click();
        await exact(page, 'Žádné chyby').waitFor();

        // The running face in the dark, submitted from its header.
        await page.goBack();
        await button(page, 'E2E zkouška').click();
        await button(page, 'Začít zkoušku').click();
        await exact(page, 'Otázka 1 z 20').waitFor();
        await shot(page, 'running-dark');
        await button(page, 'Odevzdat').click();
        await heading(page, 'Výsledek zkoušky').first().waitFor();
        // Scrolled to the end, the results show every unanswered question's card.
        const last = await scrollResultsToEnd(page, 20);
        assert(await last.isVisible(), 'the last card is on screen');
        assertEqual(await last.textContent(), 'Tvoje odpověď: Bez odpovědi', 'the last card');
        assertEqual(await page.getByText(/^Tvoje odpověď: /).count(), 20, 'cards at the end');
        await shot(page, 'results-end-dark');
        await run.stop();
      } catch (error) {
        await run.abort();
        throw error;
      } finally {
        rmSync(resources, { recursive: true, force: true });
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
];
