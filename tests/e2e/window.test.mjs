// The window's frame at a phone and a desktop width: the tab bar along the bottom or as a
// sidebar, the navigation bars' titles in the display face, keyboard and screen-reader access,
// and the notice a stopped program leaves on the page.
import path from 'node:path';
import { artifacts, assert, assertEqual, choice } from './harness.mjs';
import { withWindow } from './appWindow.mjs';
import { css, cssClass } from './cssClasses.mjs';

const widths = [
  { label: 'phone', viewport: { width: 390, height: 844 } },
  { label: 'desktop', viewport: { width: 1280, height: 800 } },
];

const centreX = (box) => box.x + box.width / 2;

// The computed font of the navigation bar's title, and its box.
async function barTitle(page) {
  const title = page.locator(css`.nb-title`).first();
  await title.waitFor();
  return title.evaluate(
    (node, c) => {
      const style = getComputedStyle(node);
      const box = node.getBoundingClientRect();
      const large = node.closest(`.${c.navigationBar}`).classList.contains(c.largeTitle);
      return { family: style.fontFamily, size: style.fontSize, weight: style.fontWeight, top: box.top, large };
    },
    cssClass,
  );
}

const phone = widths[0].viewport;
const desktop = widths[1].viewport;
const tab = (page, name) => page.getByRole('tab', { name, exact: true });
const button = (page, name) => page.getByRole('button', { name, exact: true });

export const tests = [
  {
    name: 'a phone width keeps the tab bar along the bottom, icons centred over their labels',
    run: () =>
      withWindow(phone, async (page) => {
        for (const t of await page.getByRole('tab').all()) {
          const icon = await t.locator(css`.img`).boundingBox();
          const text = await t.locator(css`.tabt`).boundingBox();
          const name = (await t.textContent()).trim();
          assert(Math.abs(centreX(icon) - centreX(text)) <= 1, `${name}: icon centre ${centreX(icon)}, label centre ${centreX(text)}`);
          assert(icon.y + icon.height <= text.y + 1, `${name}: the icon sits above its label`);
        }
        const bar = await page.getByRole('tablist').boundingBox();
        assert(bar.y + bar.height >= phone.height - 1 && bar.width >= phone.width - 1, 'bar along the bottom: ' + JSON.stringify(bar));
      }),
  },
  {
    name: 'the tab bar minimises while the content scrolls down and returns on scrolling up',
    run: () =>
      withWindow(phone, async (page) => {
        const bar = page.getByRole('tablist');
        const full = (await bar.boundingBox()).height;
        const scroller = page.locator(css`.tabc .sv:visible`).first();
        await scroller.evaluate((el) => el.scrollTo(0, 400));
        await page.waitForFunction((h) => document.querySelector('[role=tablist]').getBoundingClientRect().height < h - 10, full);
        // The labels leave the sight but still name the tabs.
        assert((await page.locator(css`.tabbar .tabt`).first().boundingBox()).width <= 1, 'labels hidden in the small bar');
        await tab(page, 'Nastavení').waitFor();
        await scroller.evaluate((el) => el.scrollTo(0, 100));
        await page.waitForFunction((h) => document.querySelector('[role=tablist]').getBoundingClientRect().height >= h - 1, full);
      }),
  },
  {
    name: 'a desktop width shows the tabs as a sidebar beside a readable content column',
    run: () =>
      withWindow(desktop, async (page) => {
        const bar = await page.getByRole('tablist').boundingBox();
        assert(bar.x === 0 && bar.height >= desktop.height - 1 && bar.width < 400, 'sidebar at the left edge: ' + JSON.stringify(bar));
        const boxes = [];
        for (const t of await page.getByRole('tab').all()) boxes.push(await t.boundingBox());
        for (let i = 1; i < boxes.length; i++) assert(boxes[i].y > boxes[i - 1].y, 'tabs listed downwards');
        // Every control of home and settings keeps to one readable column, centred in the space
        // beside the sidebar; home's fill it.
        const middle = (bar.width + desktop.width) / 2;
        for (const [name, fills] of [['Předměty', true], ['Nastavení', false]]) {
          await tab(page, name).click();
          await page.waitForTimeout(300);
          const span = await page.evaluate((buttons) => {
            const boxes = [...document.querySelectorAll(buttons)].map((b) => b.getBoundingClientRect()).filter((b) => b.width > 0);
            return { left: Math.min(...boxes.map((b) => b.left)), right: Math.max(...boxes.map((b) => b.right)) };
          }, css`.tabc button`);
          assert(span.left >= middle - 360 && span.right <= middle + 360, `${name}: controls ${JSON.stringify(span)} outside the column around ${middle}`);
          if (fills) assert(Math.abs((span.left + span.right) / 2 - middle) < 8 && span.right - span.left > 600, `${name}: controls ${JSON.stringify(span)} not centred on ${middle}`);
        }
      }),
  },
  ...widths.map(({ label, viewport }) => ({
    name: `navigation titles in the display face, large ones below a margin (${label})`,
    run: () =>
      withWindow(viewport, async (page) => {
        await tab(page, 'Nastavení').click();
        await page.getByRole('heading', { name: 'Nastavení', exact: true }).waitFor();
        const large = await barTitle(page);
        assert(large.large, 'a tab root has a large title');
        assert(large.family.startsWith('"Playfair Display"'), 'large title family: ' + large.family);
        assertEqual(large.size, '32px', 'large title size');
        assertEqual(large.weight, '700', 'large title weight');
        // The accents of a capital stay clear of the window's top edge.
        assert(large.top >= 6, 'large title top: ' + large.top);
        await tab(page, 'Hledat').click();
        await page.getByRole('button', { name: /^Počítačové sítě/ }).first().click();
        await page.locator(css`.nb-back`).waitFor();
        const pushed = await barTitle(page);
        assert(pushed.family.startsWith('"Playfair Display"'), 'pushed page title family: ' + pushed.family);
        assertEqual(pushed.size, pushed.large ? '32px' : '18px', 'pushed page title size');
        // The back button's chevron sits in the middle of its round target.
        const back = await page.locator(css`.nb-back`).boundingBox();
        const chevron = await page.locator(css`.nb-back .img`).boundingBox();
        assert(Math.abs(centreX(back) - centreX(chevron)) <= 1 && back.width >= 44 && back.height >= 44, 'chevron centred in a 44 px target');
        await page.goBack();
        await page.locator(css`.nb-back`).waitFor({ state: 'detached' });
        await tab(page, 'Nastavení').click();
        for (const [mode, file] of [['Světlý', 'light'], ['Tmavý', 'dark']]) {
          await choice(page, mode).click();
          await tab(page, 'Předměty').click();
          await page.waitForTimeout(400);
          await page.screenshot({ path: path.join(artifacts, `window-${label}-${file}.png`) });
          await tab(page, 'Nastavení').click();
          await page.waitForTimeout(400);
          await page.screenshot({ path: path.join(artifacts, `window-${label}-${file}-settings.png`) });
        }
        // The school card's button stays inside its card; the title beside it wraps instead.
        const change = await button(page, 'Změnit').boundingBox();
        const card = await button(page, 'Změnit').evaluate((element) => {
          let box = element.parentElement;
          // The card: the nearest box around the button with a background of its own.
          while (box && getComputedStyle(box).backgroundColor === 'rgba(0, 0, 0, 0)') box = box.parentElement;
          const r = box.getBoundingClientRect();
          return { x: r.x, width: r.width };
        });
        assert(change.x + change.width <= card.x + card.width, `the school button inside its card: ${JSON.stringify([change, card])}`);
      }),
  })),
  {
    name: 'a large title collapses to the inline one while its page scrolls, with the bar separated',
    run: () =>
      withWindow(phone, async (page) => {
        await tab(page, 'Nastavení').click();
        const bar = page.locator(css`.navbar.large`);
        await bar.waitFor();
        const separator = () => bar.evaluate((node) => getComputedStyle(node).boxShadow);
        assertEqual(await separator(), 'none', 'no separator at the top');
        const scroller = page.locator(css`.tabc .page .sv, .tabc .page .list`).first();
        await scroller.evaluate((el) => el.scrollTo(0, 200));
        await page.locator(css`.navbar.qb-collapsed`).waitFor();
        const inline = await page.locator(css`.nb-inl`).evaluate((node) => {
          const style = getComputedStyle(node);
          return { text: node.textContent, family: style.fontFamily, size: style.fontSize, height: node.getBoundingClientRect().height };
        });
        assertEqual(inline.text, 'Nastavení', 'collapsed title');
        assert(inline.family.startsWith('"Playfair Display"') && inline.size === '18px', 'collapsed title font: ' + JSON.stringify(inline));
        assert((await page.locator(css`.navbar`).boundingBox()).height <= 45, 'the bar shrinks to its inline height');
        assert((await separator()) !== 'none', 'a separator once content lies under the bar');
        // The large title stays the page's heading for screen readers.
        await page.getByRole('heading', { name: 'Nastavení', exact: true }).waitFor();
        await page.screenshot({ path: path.join(artifacts, 'window-phone-collapsed.png') });
        // A change of the page keeps the bar collapsed while the page stays scrolled.
        await choice(page, 'Tmavý').click();
        await page.waitForTimeout(300);
        assertEqual(await page.locator(css`.navbar.qb-collapsed`).count(), 1, 'still collapsed after an update');
        await scroller.evaluate((el) => el.scrollTo(0, 0));
        await page.locator(css`.navbar.qb-collapsed`).waitFor({ state: 'detached' });
        await page.waitForFunction((bar) => getComputedStyle(document.querySelector(bar)).boxShadow === 'none', css`.navbar`);
      }),
  },
  {
    name: 'a pushed page takes the focus on its back button, named after the page it returns to',
    run: () =>
      withWindow(phone, async (page) => {
        const focusedBack = (name) =>
          page.waitForFunction(
            ([name, back]) => {
              const el = document.activeElement;
              return el && el.classList.contains(back) && el.getAttribute('aria-label') === name;
            },
            [name, cssClass.backButton],
          );
        // Home has no title: the button keeps the word for back.
        await page.getByRole('button', { name: /Počítačové sítě/ }).first().focus();
        await page.keyboard.press('Enter');
        await focusedBack('Zpět');
        const year = page.getByRole('button', { name: /1\. ročník/ }).first();
        await year.focus();
        await page.keyboard.press('Enter');
        await focusedBack('Počítačové sítě');
        // Popping gives the focus back to what pushed the page.
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.activeElement && /1\. ročník/.test(document.activeElement.textContent));
        await page.getByRole('heading', { name: 'Počítačové sítě', exact: true }).waitFor();
      }),
  },
  {
    name: 'the page language follows the interface language',
    run: () =>
      withWindow(phone, async (page) => {
        assertEqual(await page.evaluate(() => document.documentElement.lang), 'cs', 'first language');
        await tab(page, 'Nastavení').click();
        await choice(page, 'English').click();
        await tab(page, 'Progress').waitFor();
        assertEqual(await page.evaluate(() => document.documentElement.lang), 'en', 'after switching');
        assertEqual(await page.getByRole('main').count(), 1, 'main landmarks');
        // The tab's content is its panel, named by the tab.
        await page.getByRole('tabpanel', { name: 'Settings', exact: true }).waitFor();
        await page.screenshot({ path: path.join(artifacts, 'window-phone-english.png') });
      }),
  },
  {
    name: 'a sheet is a named dialog that takes the focus and gives it back to its opener',
    run: () =>
      withWindow(phone, async (page) => {
        const opener = page.getByRole('button', { name: /Žebříček/ }).first();
        await opener.focus();
        await page.keyboard.press('Enter');
        const dialog = page.getByRole('dialog', { name: 'Žebříček' });
        await dialog.waitFor();
        await page.waitForFunction(() => document.querySelector('[role=dialog]').contains(document.activeElement));
        await page.keyboard.press('Escape');
        await dialog.waitFor({ state: 'detached' });
        await page.waitForFunction(() => document.activeElement && document.activeElement.textContent.includes('Žebříček'));
      }),
  },
  {
    name: 'the tab list is one stop for the Tab key and the arrow keys move through it',
    run: () =>
      withWindow(phone, async (page) => {
        assertEqual(await page.locator('[role=tab][tabindex="0"]').count(), 1, 'tabs in the Tab order');
        await tab(page, 'Předměty').focus();
        // Table: key pressed from the focused tab, the tab selected after it.
        // The search tab puts the focus in its field, so it comes last.
        for (const [key, expected] of [['ArrowRight', 'Pokrok'], ['ArrowRight', 'Nastavení'], ['Home', 'Předměty'], ['End', 'Hledat']]) {
          await page.keyboard.press(key);
          await page.waitForFunction((name) => {
            const tab = document.querySelector('[role=tab][aria-selected=true]');
            return tab && tab.textContent.trim() === name && (name === 'Hledat' || document.activeElement === tab);
          }, expected);
        }
        // Moving left from the first tab wraps round to the last.
        await tab(page, 'Nastavení').click();
        await tab(page, 'Předměty').click();
        await page.keyboard.press('ArrowLeft');
        await page.waitForFunction(() => document.querySelector('[role=tab][aria-selected=true]').textContent.trim() === 'Hledat');
      }),
  },
  {
    name: 'a stopped program is announced over the window in the interface language',
    run: () =>
      withWindow(
        phone,
        async (page, app) => {
          await app.stop();
          const notice = page.getByRole('alertdialog', { name: 'Quillbrook se zastavil' });
          await notice.waitFor();
          // A program started again opens a window of its own: this one never reconnects to it.
          assertEqual(
            (await notice.locator('#qb-stopped-hint').innerText()).trim(),
            'Spusť Quillbrook znovu, otevře se v novém okně. Tohle okno pak můžeš zavřít.',
            'what the notice asks',
          );
          assert(await page.locator('#qb-root[inert]').count() === 1, 'the window behind the notice is inert');
          await page.screenshot({ path: path.join(artifacts, 'window-stopped.png') });
        },
        { stoppedLater: true },
      ),
  },
  {
    name: 'the notice goes once the same program answers again, and the window works',
    run: () =>
      withWindow(
        phone,
        async (page) => {
          // The connection drops and, while the page is kept from reaching the program, each
          // attempt to reconnect fails as it would with the program gone.
          await page.evaluate(() => {
            window.__qbRefuse = true;
            window.__qbSockets.forEach((socket) => socket.close());
          });
          await page.getByRole('alertdialog', { name: 'Quillbrook se zastavil' }).waitFor();
          await page.waitForTimeout(1000);
          assertEqual(await page.locator(css`.qb-stopped`).count(), 1, 'the notice stays while nothing answers');
          await page.evaluate(() => (window.__qbRefuse = false));
          await page.locator(css`.qb-stopped`).waitFor({ state: 'detached' });
          assertEqual(await page.locator('#qb-root[inert]').count(), 0, 'the window is usable again');
          await tab(page, 'Nastavení').click();
          await page.getByRole('heading', { name: 'Nastavení', exact: true }).waitFor();
        },
        {
          stoppedLater: true,
          // Keeps the page's sockets within reach of the test and, while __qbRefuse is set,
          // points new ones at an address of the program that refuses them.
          initScript: () => {
            const Native = window.WebSocket;
            window.__qbSockets = [];
            window.__qbRefuse = false;
            window.WebSocket = class extends Native {
              constructor(url, ...rest) {
                super(window.__qbRefuse ? String(url).replace(/\/ws$/, '/refused') : url, ...rest);
                window.__qbSockets.push(this);
              }
            };
          },
        },
      ),
  },
];
