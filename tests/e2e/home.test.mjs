// The four tab roots in the real program: the practice home's tiles and school picker, the
// search tab (a query, a tap that opens its page, the query kept across tabs), choices that
// survive a restart, and screenshots of every root and the picker in both colour modes and
// both languages.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withApp, artifacts, assert, assertEqual, skipTourIfShown, drawnIn, animationsEnded, choice } from './harness.mjs';
import { css } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const heading = (page, name) => page.getByRole('heading', { name, exact: true });
const exact = (page, value) => page.getByText(value, { exact: true });


async function shotPage(page, name) {
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(artifacts, `home-${name}.png`) });
}

async function tab(page, title) {
  await page.getByRole('tab', { name: title }).click();
}

export const tests = [
  {
    name: 'the picker narrows the home to a school type and its tiles open their pages',
    run: () =>
      withApp(async (page) => {
        await skipTourIfShown(page);
        await exact(page, 'Quillbrook').first().waitFor();
        await button(page, 'Všechny předměty').click();
        const dialog = page.getByRole('dialog');
        await dialog.getByRole('heading', { name: 'Typ školy' }).waitFor();
        await dialog.getByText('Obchodní akademie', { exact: true }).click();
        await dialog.getByText('Zobrazeno 6 z 15 předmětů', { exact: true }).waitFor();
        await dialog.getByRole('button', { name: 'Hotovo', exact: true }).click();
        await dialog.waitFor({ state: 'detached' });
        await exact(page, 'Zobrazeno 6 z 15 předmětů').waitFor();
        for (const soon of ['Ekonomika', 'Účetnictví', 'Právo']) await exact(page, soon).waitFor();
        assertEqual(await button(page, 'Počítačové sítě').count(), 0, 'networking is not an oa subject');
        for (const tile of ['Matematika', 'Anglický jazyk', 'Německý jazyk', 'Občanská nauka',
          'Programové vybavení', 'Český jazyk a literatura']) {
          assertEqual(await button(page, tile).count(), 1, tile);
        }
        await button(page, 'Matematika').click();
        await heading(page, 'Matematika').first().waitFor();
      }),
  },
  {
    name: 'a search lists its hits, opens one and keeps the query across tabs',
    run: () =>
      withApp(async (page) => {
        await skipTourIfShown(page);
        await tab(page, 'Hledat');
        const field = page.getByPlaceholder('Hledej lekce, knihy, předměty…');
        await field.waitFor();
        await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'INPUT');
        await field.fill('rocnik site');
        const hits = page.getByTestId('search-hit');
        await page.waitForFunction(() => document.querySelectorAll('[data-testid="search-hit"]').length === 3);
        await hits.first().click();
        // The practice tab shows the hit's page; the search tab is hidden.
        await field.waitFor({ state: 'hidden' });
        await tab(page, 'Hledat');
        await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'INPUT');
        assertEqual(await field.inputValue(), 'rocnik site', 'the query after a tab switch');
        assertEqual(await hits.count(), 3, 'the hits after a tab switch');
        // Markup typed into the field is only text.
        await field.fill('<b>x</b>');
        await exact(page, 'Žádné výsledky').waitFor();
      }),
  },
  {
    name: 'a long result list builds the rows near where it is scrolled, and every row is reachable',
    run: () =>
      withApp(async (page) => {
        await skipTourIfShown(page);
        await tab(page, 'Hledat');
        // The empty query lists every page of the index.
        await page.getByTestId('search-hit').first().waitFor();
        const list = page.locator(css`.list:has([data-testid="search-hit"])`);
        const built = await page.getByTestId('search-hit').count();
        const { whole, screen } = await list.evaluate((el) => ({ whole: el.scrollHeight, screen: el.clientHeight }));
        assert(whole > 8 * screen, `a long list: ${whole} px in a ${screen} px view`);
        assert(built * 64 < whole / 2, `only some rows are built: ${built} rows in ${whole} px`);

        // Wherever the list is scrolled, hits fill the view: at its middle and lower down.
        const hitAt = (where) =>
          list.evaluate((el, [at, rows]) => {
            const box = el.getBoundingClientRect();
            const y = box.top + box.height * at;
            const under = document.elementFromPoint(box.left + box.width / 2, y);
            const row = under && under.closest(rows);
            const hit = row && row.querySelector('[data-testid="search-hit"]');
            return hit ? hit.textContent : null;
          }, [where, css`.lrow`]);
        for (const share of [0.5, 0.8, 1]) {
          await list.evaluate((el, s) => { el.scrollTop = s * (el.scrollHeight - el.clientHeight); }, share);
          for (const where of [0.5, 0.8]) {
            const deadline = Date.now() + 5000;
            let text = await hitAt(where);
            while (!text && Date.now() < deadline) {
              await page.waitForTimeout(50);
              text = await hitAt(where);
            }
            assert(text, `a hit at ${where} of the view's height, scrolled to ${share}`);
          }
        }
        await shotPage(page, 'search-scrolled-end');
        // A hit far down the list opens its page in the practice tab.
        const last = page.locator(css`.lrow:not(.dis) [data-testid="search-hit"]`).last();
        await last.click();
        await page.getByPlaceholder('Hledej lekce, knihy, předměty…').waitFor({ state: 'hidden' });
      }),
  },
  {
    name: 'mode, language and a dismissed changelog survive a restart',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-home-keep-'));
      // The colour of the window's paper, once it is drawn in `scheme` and done changing.
      const paperIn = async (page, scheme) => {
        await drawnIn(page, scheme);
        await animationsEnded(page);
        return page.evaluate((papers) => getComputedStyle(document.querySelector(papers)).backgroundColor, css`.main > *`);
      };
      try {
        let darkPaper = '';
        let lightPaper = '';
        await withApp(async (page) => {
          await skipTourIfShown(page);
          // A fresh data folder has seen no build's changes: the card is there to dismiss.
          const dismiss = button(page, 'Rozumím');
          await dismiss.click();
          await dismiss.waitFor({ state: 'detached' });
          lightPaper = await paperIn(page, 'light');
          await tab(page, 'Nastavení');
          await choice(page, 'Tmavý').click();
          darkPaper = await paperIn(page, 'dark');
          assert(darkPaper !== lightPaper, 'the dark paper differs from the light one: ' + darkPaper);
          await choice(page, 'English').click();
          await page.getByRole('tab', { name: 'Progress' }).waitFor();
        }, { dataDir });
        await withApp(async (page) => {
          await page.getByRole('tab', { name: 'Progress' }).waitFor();
          await button(page, 'All subjects').waitFor();
          assertEqual(await paperIn(page, 'dark'), darkPaper, 'the dark mode after a restart');
          assertEqual(await button(page, 'Got it').count(), 0, 'the changelog card after a restart');
        }, { dataDir });
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'screenshots of every root and the picker, light and dark, Czech and English',
    run: () =>
      withApp(async (page) => {
        await skipTourIfShown(page);
        for (const [lang, tabs, headings, pickerTitle] of [
          ['cs', ['Předměty', 'Pokrok', 'Nastavení', 'Hledat'], ['Quillbrook', 'Statistiky', 'Nastavení', 'Hledat'], 'Typ školy'],
          ['en', ['Subjects', 'Progress', 'Settings', 'Search'], ['Quillbrook', 'Statistics', 'Settings', 'Search'], 'School type'],
        ]) {
          for (const mode of ['light', 'dark']) {
            await page.getByRole('tab').nth(2).click();
            await choice(page, lang === 'cs' ? 'Čeština' : 'English').click();
            await page.getByRole('tab', { name: tabs[2] }).waitFor();
            const modeName = { cs: { light: 'Světlý', dark: 'Tmavý' }, en: { light: 'Light', dark: 'Dark' } }[lang][mode];
            await choice(page, modeName).click();
            await drawnIn(page, mode);
            for (const [i, name] of ['home', 'stats', 'settings', 'search'].entries()) {
              await tab(page, tabs[i]);
              await page.getByRole('tab', { name: tabs[i], selected: true }).waitFor();
              await heading(page, headings[i]).filter({ visible: true }).first().waitFor();
              await animationsEnded(page);
              await page.screenshot({ path: path.join(artifacts, `home-${name}-${lang}-${mode}.png`) });
            }
            await tab(page, tabs[0]);
            await page.getByRole('button', { name: lang === 'cs' ? 'Všechny předměty' : 'All subjects', exact: true }).click();
            await page.getByRole('dialog').getByRole('heading', { name: pickerTitle, exact: true }).waitFor();
            await animationsEnded(page);
            await page.screenshot({ path: path.join(artifacts, `home-picker-${lang}-${mode}.png`) });
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
          }
        }
      }),
  },
];
