// History, Back and scroll in the real program: the browser's Back closes the word picker over
// its exercise and never leaves the window (at another tab's root, just after a tap), Escape
// pops a page (not from a text field), a page or tab that comes back keeps its scroll offset
// and gives the focus back to its opener, the tutorial keeps the focus on its step buttons,
// and a tab bar minimised by scrolling comes back on a page that cannot scroll.
import path from 'node:path';
import { artifacts, assert, assertEqual, doublePressIntervalPassed } from './harness.mjs';
import { withWindow, phone, desktop, topPage as top, openGermanExercise } from './appWindow.mjs';
import { css } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const tab = (page, name) => page.getByRole('tab', { name, exact: true });
// The scrolling view of the page on top.
const scroller = (page) => top(page).locator(css`.sv, .list`).first();
const depth = (page) => page.evaluate(() => history.state && history.state.qb);
const toDepth = (page, d) => page.waitForFunction((d) => history.state && history.state.qb === d, d);
// Still the app's own window: its tab view is on the page (a pushed page may hide the bar).
const inApp = async (page) => assertEqual(await page.locator(css`#qb-root .tabs`).count(), 1, 'the app is still shown');

// Whether the focused element is `id` and lies within the visible part of the page's scroller.
const focusedInView = (page, id) =>
  page.evaluate(
    ([id, scrollers]) => {
      const el = document.activeElement;
      if (!el || el.id !== id) return false;
      const box = el.getBoundingClientRect();
      const view = el.closest(scrollers).getBoundingClientRect();
      return box.top >= view.top - 1 && box.bottom <= view.bottom + 1;
    },
    [id, css`.sv, .list`],
  );

async function openGermanNumbers(page) {
  await openGermanExercise(page, 'Zahlen von 0 bis 12');
  await button(page, '…').first().waitFor();
}

export const tests = [
  {
    name: "Back closes the word picker over its exercise, and Escape then pops the exercise back to its row",
    run: () =>
      withWindow(phone, async (page) => {
        await openGermanNumbers(page);
        const exercise = await depth(page);
        await button(page, '…').first().click();
        const picker = page.getByRole('dialog');
        await picker.getByRole('heading', { name: 'Vyberte slovo' }).waitFor();
        await toDepth(page, exercise + 1);
        await page.screenshot({ path: path.join(artifacts, 'navigation-picker.png') });

        await page.goBack();
        await picker.waitFor({ state: 'detached' });
        await toDepth(page, exercise);
        await button(page, '…').first().waitFor();
        await inApp(page);

        // With the keyboard: Escape pops the exercise as the back button would, and the focus
        // goes back to the row that opened it.
        await page.locator(css`.nb-back`).focus();
        await page.keyboard.press('Escape');
        await toDepth(page, exercise - 1);
        const row = top(page).getByRole('button', { name: /Zahlen von 0 bis 12/ }).first();
        await page.waitForFunction((id) => document.activeElement && document.activeElement.id === id, await row.getAttribute('id'));
        // Enter on it opens the exercise again: the focus is a live control.
        await page.keyboard.press('Enter');
        await toDepth(page, exercise);
      }),
  },
  {
    name: 'Escape in a text field leaves the page; from a button it pops the page',
    run: () =>
      withWindow(phone, async (page) => {
        await openGermanExercise(page, 'Slovíčka');
        const field = top(page).getByRole('textbox');
        await field.pressSequentially('hal');
        const exercise = await depth(page);
        await page.keyboard.press('Escape');
        // Enter after it checks what was typed: the program took the Escape first and stayed
        // on the card.
        await page.keyboard.press('Enter');
        await page.getByText('Správně je: hallo', { exact: true }).waitFor();
        assertEqual(await depth(page), exercise, 'the page stays');
        await page.locator(css`.nb-back`).focus();
        await page.keyboard.press('Escape');
        await toDepth(page, exercise - 1);
      }),
  },
  {
    name: "Back at another tab's root and Back just after a tap stay in the app",
    run: () =>
      withWindow(phone, async (page) => {
        await tab(page, 'Nastavení').click();
        await page.getByRole('heading', { name: 'Nastavení', exact: true }).waitFor();
        for (let i = 0; i < 2; i++) {
          await page.goBack();
          await toDepth(page, 0);
        }
        await inApp(page);
        assertEqual(await tab(page, 'Nastavení').getAttribute('aria-selected'), 'true', 'the settings tab stays selected');

        // A tap that pushes a page and a Back before that page has arrived: the program takes
        // them in order, and the window stays on the root.
        await tab(page, 'Předměty').click();
        await page.getByRole('button', { name: /Počítačové sítě/ }).first().waitFor();
        await page.evaluate((buttons) => {
          [...document.querySelectorAll(buttons)].find((b) => /Počítačové sítě/.test(b.textContent)).click();
          history.back();
        }, css`.tabc button`);
        await page.waitForFunction(
          (back) => history.state && history.state.qb === 0 && !document.querySelector(back),
          css`.tabc .nb-back`,
        );
        await inApp(page);
        // The window still follows its history: a push and a Back.
        await page.getByRole('button', { name: /Počítačové sítě/ }).first().click();
        await toDepth(page, 1);
        await page.goBack();
        await toDepth(page, 0);
        await page.locator(css`.tabc .nb-back`).waitFor({ state: 'detached' });
      }),
  },
  ...[
    ['phone', phone],
    ['desktop', desktop],
  ].map(([label, viewport]) => ({
    name: `a page popped back to and a tab selected again keep their scroll offsets (${label})`,
    run: () =>
      withWindow(viewport, async (page) => {
        // A subject tile far down the home, scrolled to the middle of the view, opens its page.
        const tile = top(page).getByRole('button', { name: /Fyzika/ }).first();
        await tile.evaluate((el) => el.scrollIntoView({ block: 'center' }));
        const offset = await scroller(page).evaluate((el) => el.scrollTop);
        assert(offset > 100, 'the home scrolled down: ' + offset);
        const opener = await tile.getAttribute('id');
        await tile.click();
        await toDepth(page, 1);
        await page.goBack();
        await toDepth(page, 0);
        await page.waitForFunction((id) => document.activeElement && document.activeElement.id === id, opener);
        assert(Math.abs((await scroller(page).evaluate((el) => el.scrollTop)) - offset) <= 1, 'the home kept its offset after Back');
        assert(await focusedInView(page, opener), 'the tile that opened the page has the focus, in view');
        await page.screenshot({ path: path.join(artifacts, `navigation-back-${label}.png`) });

        await tab(page, 'Nastavení').click();
        await page.getByRole('heading', { name: 'Nastavení', exact: true }).waitFor();
        const settingsOffset = await scroller(page).evaluate((el) => {
          el.scrollTo(0, 150);
          return el.scrollTop;
        });
        await tab(page, 'Předměty').click();
        await tile.waitFor();
        assert(Math.abs((await scroller(page).evaluate((el) => el.scrollTop)) - offset) <= 1, 'the home kept its offset across tabs');
        await tab(page, 'Nastavení').click();
        await page.getByRole('heading', { name: 'Nastavení', exact: true }).waitFor();
        assert(Math.abs((await scroller(page).evaluate((el) => el.scrollTop)) - settingsOffset) <= 1, 'the settings kept their offset across tabs');
      }),
  })),
  {
    name: 'the tutorial keeps the focus on its step buttons, so Enter goes on stepping',
    run: () =>
      withWindow(
        phone,
        async (page) => {
          const dialog = page.getByRole('dialog');
          const step = (n) => dialog.getByText(`Krok ${n} z 5`, { exact: true }).waitFor();
          const focused = (name) => page.waitForFunction((name) => document.activeElement && document.activeElement.textContent.trim() === name, name);
          await step(1);
          await dialog.getByRole('button', { name: 'Další', exact: true }).focus();
          // Table: the key pressed, the step it leads to, the button that keeps the focus.
          // Each Enter a press of its own, not the second of a double Enter.
          const enter = async () => {
            await doublePressIntervalPassed(page);
            await page.keyboard.press('Enter');
          };
          for (const [n, name] of [
            [2, 'Další'],
            [3, 'Další'],
          ]) {
            await enter();
            await step(n);
            await focused(name);
          }
          await dialog.getByRole('button', { name: 'Zpět', exact: true }).focus();
          await enter();
          await step(2);
          await focused('Zpět');
          // The first step has no "Zpět": the focus moves to its neighbour, not to the page.
          await enter();
          await step(1);
          await focused('Další');
          await enter();
          await step(2);
        },
        { keepTour: true },
      ),
  },
  {
    name: 'a tab bar minimised by scrolling comes back on a page that cannot scroll',
    run: () =>
      withWindow(phone, async (page) => {
        const barHeight = () => page.evaluate(() => document.querySelector('[role=tablist]').getBoundingClientRect().height);
        const full = await barHeight();
        await scroller(page).evaluate((el) => el.scrollTo(0, 100));
        await scroller(page).evaluate((el) => el.scrollTo(0, 700));
        await page.waitForFunction((h) => document.querySelector('[role=tablist]').getBoundingClientRect().height < h - 10, full);
        // A subject with a short list: its page cannot scroll, so no scrolling up could bring
        // the bar back there.
        await page.getByRole('button', { name: /Dějepis/ }).first().click();
        await toDepth(page, 1);
        await page.waitForFunction((h) => document.querySelector('[role=tablist]').getBoundingClientRect().height >= h - 1, full);
        assertEqual(await scroller(page).evaluate((el) => el.scrollHeight - el.clientHeight), 0, 'the subject page does not scroll');
        await page.screenshot({ path: path.join(artifacts, 'navigation-tabbar-short-page.png') });
      }),
  },
];
