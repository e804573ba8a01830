// The window's frame at a phone and a desktop width: the tab bar along the bottom or as a
// sidebar, the navigation bars' titles in the display face, keyboard and screen-reader access,
// and the notice a stopped program leaves on the page.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp, programPath, collectPageErrors, launchBrowser, artifacts, assert, assertEqual } from './harness.mjs';

const widths = [
  { label: 'phone', viewport: { width: 390, height: 844 } },
  { label: 'desktop', viewport: { width: 1280, height: 800 } },
];

async function withApp(viewport, run, { stoppedLater = false } = {}) {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-window-data-'));
  const runtimeDir = mkdtempSync(path.join(tmpdir(), 'qb-window-run-'));
  const app = await startApp(programPath(), { dataDir, env: { XDG_RUNTIME_DIR: runtimeDir } });
  const browser = await launchBrowser();
  try {
    const page = await (await browser.newContext({ viewport })).newPage();
    const errors = collectPageErrors(page);
    await page.goto(app.url);
    await page.getByRole('heading', { name: 'Průvodce aplikací', exact: true }).first().waitFor();
    await page.getByRole('button', { name: 'Přeskočit', exact: true }).click();
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await run(page, app);
    // A stopped program leaves the page's reconnection attempts failing, by design.
    const unexpected = stoppedLater ? errors.filter((e) => !e.includes('WebSocket')) : errors;
    assertEqual(unexpected.join('\n'), '', 'errors on the page');
  } finally {
    await browser.close();
    await app.stop();
    rmSync(dataDir, { recursive: true, force: true });
    rmSync(runtimeDir, { recursive: true, force: true });
  }
}

const centreX = (box) => box.x + box.width / 2;

// The computed font of the navigation bar's title, and its box.
async function barTitle(page) {
  const title = page.locator('.nb-title').first();
  await title.waitFor();
  return title.evaluate((node) => {
    const style = getComputedStyle(node);
    const box = node.getBoundingClientRect();
    const large = node.closest('.navbar').classList.contains('large');
    return { family: style.fontFamily, size: style.fontSize, weight: style.fontWeight, top: box.top, large };
  });
}

const phone = widths[0].viewport;
const desktop = widths[1].viewport;
const tab = (page, name) => page.getByRole('tab', { name, exact: true });
const button = (page, name) => page.getByRole('button', { name, exact: true });

export const tests = [
  {
    name: 'a phone width keeps the tab bar along the bottom, icons centred over their labels',
    run: () =>
      withApp(phone, async (page) => {
        for (const t of await page.getByRole('tab').all()) {
          const icon = await t.locator('.img').boundingBox();
          const text = await t.locator('.tabt').boundingBox();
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
      withApp(phone, async (page) => {
        const bar = page.getByRole('tablist');
        const full = (await bar.boundingBox()).height;
        const scroller = page.locator('.tabc .sv:visible').first();
        await scroller.evaluate((el) => el.scrollTo(0, 400));
        await page.waitForFunction((h) => document.querySelector('[role=tablist]').getBoundingClientRect().height < h - 10, full);
        assertEqual(await page.locator('.tabbar .tabt').first().isVisible(), false, 'labels hidden in the small bar');
        await scroller.evaluate((el) => el.scrollTo(0, 100));
        await page.waitForFunction((h) => document.querySelector('[role=tablist]').getBoundingClientRect().height >= h - 1, full);
      }),
  },
  {
    name: 'a desktop width shows the tabs as a sidebar beside a readable content column',
    run: () =>
      withApp(desktop, async (page) => {
        const bar = await page.getByRole('tablist').boundingBox();
        assert(bar.x === 0 && bar.height >= desktop.height - 1 && bar.width < 400, 'sidebar at the left edge: ' + JSON.stringify(bar));
        const boxes = [];
        for (const t of await page.getByRole('tab').all()) boxes.push(await t.boundingBox());
        for (let i = 1; i < boxes.length; i++) assert(boxes[i].y > boxes[i - 1].y, 'tabs listed downwards');
        // Home's buttons keep to the readable column, centred in the space beside the sidebar.
        const home = await button(page, 'Počítačové sítě').boundingBox();
        assert(home.width <= 720, 'home button width: ' + home.width);
        const middle = (bar.width + desktop.width) / 2;
        assert(home.x >= bar.width && Math.abs(centreX(home) - middle) < 120, 'home button beside the bar, near the middle: ' + JSON.stringify(home));
      }),
  },
  ...widths.map(({ label, viewport }) => ({
    name: `navigation titles in the display face, large ones below a margin (${label})`,
    run: () =>
      withApp(viewport, async (page) => {
        const large = await barTitle(page);
        assert(large.family.startsWith('"Playfair Display"'), 'large title family: ' + large.family);
        assertEqual(large.size, '32px', 'large title size');
        assertEqual(large.weight, '700', 'large title weight');
        // The accents of a capital stay clear of the window's top edge.
        assert(large.top >= 6, 'large title top: ' + large.top);
        await button(page, 'Počítačové sítě').click();
        await page.locator('.nb-back').waitFor();
        const pushed = await barTitle(page);
        assert(pushed.family.startsWith('"Playfair Display"'), 'pushed page title family: ' + pushed.family);
        assertEqual(pushed.size, pushed.large ? '32px' : '18px', 'pushed page title size');
        await page.goBack();
        await page.locator('.nb-back').waitFor({ state: 'detached' });
        await tab(page, 'Nastavení').click();
        for (const [mode, file] of [['Světlý', 'light'], ['Tmavý', 'dark']]) {
          await button(page, mode).click();
          await tab(page, 'Předměty').click();
          await page.waitForTimeout(400);
          await page.screenshot({ path: path.join(artifacts, `window-${label}-${file}.png`) });
          await tab(page, 'Nastavení').click();
        }
      }),
  })),
  {
    name: 'the page language follows the interface language',
    run: () =>
      withApp(phone, async (page) => {
        assertEqual(await page.evaluate(() => document.documentElement.lang), 'cs', 'first language');
        await tab(page, 'Nastavení').click();
        await button(page, 'English').click();
        await tab(page, 'Progress').waitFor();
        assertEqual(await page.evaluate(() => document.documentElement.lang), 'en', 'after switching');
        assertEqual(await page.getByRole('main').count(), 1, 'main landmarks');
      }),
  },
  {
    name: 'a sheet is a named dialog that takes the focus and gives it back to its opener',
    run: () =>
      withApp(phone, async (page) => {
        const opener = button(page, 'Žebříček');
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
      withApp(phone, async (page) => {
        assertEqual(await page.locator('[role=tab][tabindex="0"]').count(), 1, 'tabs in the Tab order');
        await tab(page, 'Předměty').focus();
        // Table: key pressed from the focused tab, the tab selected after it.
        for (const [key, expected] of [['ArrowRight', 'Pokrok'], ['ArrowRight', 'Nastavení'], ['ArrowLeft', 'Pokrok'], ['End', 'Hledat'], ['ArrowRight', 'Předměty'], ['ArrowLeft', 'Hledat'], ['Home', 'Předměty']]) {
          await page.keyboard.press(key);
          await page.waitForFunction((name) => {
            const tab = document.querySelector('[role=tab][aria-selected=true]');
            return tab && tab.textContent.trim() === name && document.activeElement === tab;
          }, expected);
        }
      }),
  },
  {
    name: 'a stopped program is announced over the window in the interface language',
    run: () =>
      withApp(
        phone,
        async (page, app) => {
          await app.stop();
          const notice = page.getByRole('alertdialog', { name: 'Quillbrook se zastavil' });
          await notice.waitFor();
          assert(await page.locator('#qb-root[inert]').count() === 1, 'the window behind the notice is inert');
          await page.screenshot({ path: path.join(artifacts, 'window-stopped.png') });
        },
        { stoppedLater: true },
      ),
  },
];
