// The real program in a real browser: the root's tabs, its sheets and every way of closing
// them, the back button, both colour modes, and a sign-in link handed over by
// `quillbrook --open-url`.
import { execFile } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync, chmodSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { withApp, programPath, artifacts, assert, assertEqual, skipTour, choice } from './harness.mjs';
import { css } from './cssClasses.mjs';

const exact = (page, value) => page.getByText(value, { exact: true });
const heading = (page, name) => page.getByRole('heading', { name, exact: true });
const button = (page, name) => page.getByRole('button', { name, exact: true });


async function tab(page, title) {
  await page.getByRole('tab', { name: title }).click();
}

// Each sheet of the root: how the practice home opens it, its title and its close control.
const sheets = [
  { openerId: 'streak-pill', title: 'Tvoje série', close: 'Pokračovat' },
  { openerId: 'leaderboard-card-compact', title: 'Žebříček', close: 'Zpět' },
  { openerId: 'quillai-ask', title: 'Quill AI', close: 'Zpět' },
  { opener: 'Všechny předměty', title: 'Typ školy', close: 'Hotovo' },
  // The tour has no heading of its own: its step counter stands for it.
  { opener: 'Průvodce', text: 'Krok 1 z 5', close: 'Přeskočit' },
  // The video sheet opens from a video (tests in video.test.mjs).
];

const dismissals = {
  'close button': async (page, sheet) => {
    await page.getByRole('dialog').getByRole('button', { name: sheet.close, exact: true }).first().click();
  },
  Escape: async (page) => {
    await page.keyboard.press('Escape');
  },
  'click outside': async (page) => {
    await page.mouse.click(215, 8);
  },
};

export const tests = [
  {
    name: 'the four tabs in order, switching and keeping their pages',
    run: () =>
      withApp(async (page) => {
        await skipTour(page);
        const titles = await page.getByRole('tab').allTextContents();
        assertEqual(titles.map((t) => t.trim()).join('|'), 'Předměty|Pokrok|Nastavení|Hledat', 'tab titles');
        await tab(page, 'Pokrok');
        await heading(page, 'Statistiky').first().waitFor();
        await tab(page, 'Nastavení');
        await heading(page, 'Nastavení').first().waitFor();
        await tab(page, 'Hledat');
        await heading(page, 'Hledat').first().waitFor();
        // The practice stack stays as it was while another tab is shown.
        await tab(page, 'Předměty');
        await button(page, 'Počítačové sítě').click();
        await heading(page, 'Počítačové sítě').first().waitFor();
        await tab(page, 'Pokrok');
        await tab(page, 'Předměty');
        await heading(page, 'Počítačové sítě').first().waitFor();
        // The titles follow the language at once.
        await tab(page, 'Nastavení');
        await choice(page, 'English').click();
        await page.getByRole('tab', { name: 'Progress' }).waitFor();
        const english = await page.getByRole('tab').allTextContents();
        assertEqual(english.map((t) => t.trim()).join('|'), 'Subjects|Progress|Settings|Search', 'English tab titles');
      }),
  },
  {
    name: 'the browser back button pops the practice path',
    run: () =>
      withApp(async (page, app) => {
        await skipTour(page);
        await button(page, 'Počítačové sítě').click();
        await heading(page, 'Počítačové sítě').first().waitFor();
        await page.goBack();
        await heading(page, 'Počítačové sítě').first().waitFor({ state: 'detached' });
        await heading(page, 'Předměty').first().waitFor();
        assert(page.url().startsWith(app.origin), 'the page stays on the app');
      }),
  },
  {
    name: 'every sheet opens and closes by each way of dismissing it',
    run: () =>
      withApp(async (page) => {
        await skipTour(page);
        for (const sheet of sheets) {
          for (const [how, dismiss] of Object.entries(dismissals)) {
            await (sheet.openerId ? page.getByTestId(sheet.openerId) : button(page, sheet.opener)).click();
            const dialog = page.getByRole('dialog');
            const marker = sheet.text
              ? exact(dialog, sheet.text)
              : dialog.getByRole('heading', { name: sheet.title, exact: true });
            await marker.first().waitFor();
            await dismiss(page, sheet);
            await dialog.waitFor({ state: 'detached' }).catch(() => {
              throw new Error(`${sheet.title || sheet.text} stayed open after ${how}`);
            });
          }
        }
      }),
  },
  {
    name: 'a dismissed tour does not come back at the next start',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-app-data-'));
      try {
        await withApp(async (page) => {
          await exact(page.getByRole('dialog'), 'Krok 1 z 5').waitFor();
          await page.keyboard.press('Escape');
          await page.getByRole('dialog').waitFor({ state: 'detached' });
        }, { dataDir });
        await withApp(async (page) => {
          await heading(page, 'Předměty').first().waitFor();
          await page.waitForTimeout(300);
          assertEqual(await page.getByRole('dialog').count(), 0, 'sheets open at the second start');
        }, { dataDir });
      } finally {
        rmSync(dataDir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'screenshots in both colour modes',
    run: () =>
      withApp(async (page) => {
        await skipTour(page);
        await tab(page, 'Nastavení');
        for (const [label, mode] of [['Světlý', 'light'], ['Tmavý', 'dark']]) {
          await choice(page, label).click();
          await page.waitForTimeout(500);
          await tab(page, 'Předměty');
          await page.screenshot({ path: path.join(artifacts, `app-home-${mode}.png`) });
          await page.getByTestId('leaderboard-card-compact').click();
          await page.getByRole('dialog').waitFor();
          await page.waitForTimeout(500);
          await page.screenshot({ path: path.join(artifacts, `app-sheet-${mode}.png`) });
          await page.keyboard.press('Escape');
          await page.getByRole('dialog').waitFor({ state: 'detached' });
          await tab(page, 'Nastavení');
        }
        // A pushed page, with its back button, in the dark mode.
        await tab(page, 'Předměty');
        await button(page, 'Počítačové sítě').click();
        await heading(page, 'Počítačové sítě').first().waitFor();
        await page.waitForTimeout(500);
        await page.screenshot({ path: path.join(artifacts, 'app-route-dark.png') });
        const background = await page.evaluate((sv) => getComputedStyle(document.querySelector(sv)).backgroundColor, css`.sv`);
        assert(background !== 'rgb(250, 245, 236)', 'the dark page is not drawn on the light paper: ' + background);
      }),
  },
  {
    name: 'a sign-in link reaches the model through quillbrook --open-url',
    run: async () => {
      const seen = [];
      const backend = createServer((request, response) => {
        let body = '';
        request.on('data', (chunk) => (body += chunk));
        request.on('end', () => {
          seen.push({ method: request.method, url: request.url, body });
          const json = (status, value) => {
            response.writeHead(status, { 'Content-Type': 'application/json' });
            response.end(JSON.stringify(value));
          };
          if (request.url === '/auth/v1/settings') return json(200, { external: { google: true } });
          if (request.url === '/auth/v1/token?grant_type=pkce')
            return json(200, { access_token: 'access-1', refresh_token: 'refresh-1', user: { id: 'user-1', email: 'jana@example.com' } });
          if (request.url === '/rest/v1/rpc/sync_progress') return json(200, ['net.1']);
          if (request.url === '/rest/v1/rpc/get_school_profile') return json(200, []);
          return json(404, {});
        });
      });
      await new Promise((resolve) => backend.listen(0, '127.0.0.1', resolve));
      const backendUrl = `http://127.0.0.1:${backend.address().port}`;
      // The browser the sign-in would open: a script that notes the address.
      const bin = mkdtempSync(path.join(tmpdir(), 'qb-app-bin-'));
      const opened = path.join(bin, 'opened.txt');
      writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`);
      chmodSync(path.join(bin, 'xdg-open'), 0o755);
      const env = { SUPABASE_URL: backendUrl, SUPABASE_ANON_KEY: 'anon-key', PATH: `${bin}:${process.env.PATH}` };
      try {
        await withApp(async (page, app) => {
          await skipTour(page);
          await tab(page, 'Nastavení');
          await button(page, 'Přihlásit se přes Google').click();
          const deadline = Date.now() + 10000;
          while (!existsSync(opened) && Date.now() < deadline) await page.waitForTimeout(50);
          const authorize = readFileSync(opened, 'utf8').trim();
          assert(authorize.startsWith(`${backendUrl}/auth/v1/authorize?provider=google`), 'authorize address: ' + authorize);

          await promisify(execFile)(programPath(), ['--open-url', 'quillbrook://auth-callback?code=the-code'], {
            env: { ...process.env, XDG_RUNTIME_DIR: app.runtimeDir },
          });
          await exact(page, 'Synchronizováno · hotové položky: 1').waitFor();
          const exchange = seen.find((r) => r.url === '/auth/v1/token?grant_type=pkce');
          assert(exchange && JSON.parse(exchange.body).auth_code === 'the-code', 'the code reached the backend');
        }, { env });
      } finally {
        backend.close();
        rmSync(bin, { recursive: true, force: true });
      }
    },
  },
];
