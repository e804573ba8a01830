// The streak, leaderboard and assistant views in the real program and a real browser, against
// a local stand-in of the backend: the hub from the pill, the leaderboard from the hub, sorting,
// a nickname kept across a restart, another learner's name with markup shown as text, the
// chat's answer, error and daily-limit rows, and screenshots in both colour modes.
import { execFile } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync, chmodSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { withApp, programPath, artifacts, assert, assertEqual, skipTour, drawnIn, animationsEnded } from './harness.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const byTestId = (page, id) => page.locator(`[data-testid="${id}"]`);
// The input of a text field, whether the test id sits on it or on a wrapper.
const fieldInput = (page, id) => page.locator(`input[data-testid="${id}"], [data-testid="${id}"] input`).first();

// A backend on the loopback interface: sign-in, the leaderboard and the assistant. `assistant`
// decides the assistant's answer to each question.
async function startBackend({ assistant }) {
  const seen = [];
  const server = createServer((request, response) => {
    let body = '';
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => {
      seen.push({ url: request.url, body });
      const json = (status, value) => {
        response.writeHead(status, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify(value));
      };
      if (request.url === '/auth/v1/settings') return json(200, { external: { google: true } });
      if (request.url === '/auth/v1/token?grant_type=pkce')
        return json(200, { access_token: 'access-1', refresh_token: 'refresh-1', user: { id: 'user-1', email: 'jana.novakova@example.cz' } });
      if (request.url === '/rest/v1/rpc/sync_progress') return json(200, []);
      if (request.url === '/rest/v1/rpc/get_school_profile') return json(200, []);
      if (request.url === '/rest/v1/rpc/upsert_leaderboard_score') return json(204, {});
      if (request.url === '/rest/v1/rpc/get_leaderboard')
        return json(200, [
          { user_id: 'u-ada', display_name: 'Ada', exercises_done: 80, streak: 2, best_streak: 9, xp: 935 },
          { user_id: 'u-bob', display_name: '<img src=x onerror=alert(1)>', exercises_done: 30, streak: 40, best_streak: 40, xp: 900 },
          { user_id: 'u-cyril', display_name: 'Cyril', exercises_done: 5, streak: 1, best_streak: 3, xp: 95 },
        ]);
      if (request.url === '/functions/v1/quill-ai') {
        const [status, value] = assistant(JSON.parse(body || '{}'));
        return json(status, value);
      }
      return json(404, {});
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, seen, url: `http://127.0.0.1:${server.address().port}` };
}

// How many pages the practice stack holds above its home.
const depth = (page) => page.evaluate(() => (history.state && history.state.qb) || 0);


// Signs in through the settings, the browser being a script that notes the address.
async function signIn(page, { runtimeDir, bin }) {
  const opened = path.join(bin, 'opened.txt');
  await page.getByRole('tab', { name: 'Nastavení' }).click();
  await button(page, 'Přihlásit se přes Google').click();
  const deadline = Date.now() + 10000;
  while (!existsSync(opened) && Date.now() < deadline) await page.waitForTimeout(50);
  assert(existsSync(opened), 'the sign-in opened a browser');
  await promisify(execFile)(programPath(), ['--open-url', 'quillbrook://auth-callback?code=the-code'], {
    env: { ...process.env, XDG_RUNTIME_DIR: runtimeDir },
  });
  await page.getByText('Synchronizováno', { exact: false }).first().waitFor();
  await page.getByRole('tab', { name: 'Předměty' }).click();
}

// Folders and a backend for one test, removed after it.
async function withSetup(assistant, body) {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-streaks-data-'));
  const runtimeDir = mkdtempSync(path.join(tmpdir(), 'qb-streaks-run-'));
  const bin = mkdtempSync(path.join(tmpdir(), 'qb-streaks-bin-'));
  writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${path.join(bin, 'opened.txt')}'\n`);
  chmodSync(path.join(bin, 'xdg-open'), 0o755);
  const backend = await startBackend({ assistant });
  // `dataDir` and `env` are what `withApp` starts the program with; the runtime folder is the
  // test's, so that `--open-url` reaches the program.
  const env = {
    SUPABASE_URL: backend.url,
    SUPABASE_ANON_KEY: 'anon-key',
    PATH: `${bin}:${process.env.PATH}`,
    XDG_RUNTIME_DIR: runtimeDir,
  };
  try {
    await body({ dataDir, runtimeDir, bin, env, backend });
  } finally {
    backend.server.close();
    for (const folder of [dataDir, runtimeDir, bin]) rmSync(folder, { recursive: true, force: true });
  }
}

async function setMode(page, label) {
  await page.getByRole('tab', { name: 'Nastavení' }).click();
  await button(page, label).click();
  await page.waitForTimeout(300);
  await page.getByRole('tab', { name: 'Předměty' }).click();
}

export const tests = [
  {
    name: 'hub from the pill, leaderboard from the hub, sorting, a nickname kept across a restart',
    run: () =>
      withSetup(() => [200, { reply: 'ok' }], async (setup) => {
        await withApp(async (page) => {
          await skipTour(page);
          await signIn(page, setup);
          await byTestId(page, 'streak-pill').click();
          await byTestId(page, 'streak-hub').waitFor();
          await byTestId(page, 'hub-leaderboard').click();
          await byTestId(page, 'leaderboard-sheet').waitFor();
          await byTestId(page, 'lb-live').waitFor();
          // The signed-in learner without a nickname published no part of the address.
          const uploads = setup.backend.seen.filter((r) => r.url === '/rest/v1/rpc/upsert_leaderboard_score');
          assert(uploads.length >= 1, 'the score was uploaded');
          assertEqual(JSON.parse(uploads.at(-1).body).p_display_name, 'Student', 'the published name');
          // Another learner's markup is text on the page, never an element.
          await page.getByText('<img src=x onerror=alert(1)>', { exact: true }).first().waitFor();
          assertEqual(await page.locator('img[src="x"]').count(), 0, 'no element made from a name');
          // Sorting by streak puts the 40-day streak first.
          await byTestId(page, 'lb-sort-streak').click();
          await page.waitForTimeout(300);
          const firstRow = await byTestId(page, 'lb-row').first().innerText();
          assert(firstRow.includes('<img src=x'), 'streak order: ' + firstRow);
          // The nickname.
          await byTestId(page, 'lb-name-button').click();
          await fieldInput(page, 'lb-name-field').fill('Kája');
          await byTestId(page, 'lb-name-save').click();
          await byTestId(page, 'lb-name-field').waitFor({ state: 'detached' });
          await page.getByText('Kája · ', { exact: false }).first().waitFor();
          const deadline = Date.now() + 5000;
          while (Date.now() < deadline) {
            const last = setup.backend.seen.filter((r) => r.url === '/rest/v1/rpc/upsert_leaderboard_score').at(-1);
            if (JSON.parse(last.body).p_display_name === 'Kája') break;
            await page.waitForTimeout(50);
          }
          const last = setup.backend.seen.filter((r) => r.url === '/rest/v1/rpc/upsert_leaderboard_score').at(-1);
          assertEqual(JSON.parse(last.body).p_display_name, 'Kája', 'the nickname is published');
        }, setup);
        // A second start over the same data folder keeps the nickname.
        await withApp(async (page) => {
          await page.getByRole('tab', { name: 'Předměty' }).waitFor();
          await byTestId(page, 'leaderboard-card-compact').click();
          await byTestId(page, 'leaderboard-sheet').waitFor();
          await page.getByText('Kája · ', { exact: false }).first().waitFor();
        }, setup);
      }),
  },
  {
    name: 'the chat answers, shows an error row and the daily-limit row',
    run: () => {
      let asked = 0;
      return withSetup(
        () => {
          asked += 1;
          if (asked === 1) return [200, { reply: 'A **/24** network has 256 addresses.', remaining: 24, limit: 25 }];
          if (asked === 2) return [500, { error: 'down' }];
          return [429, { limit: 25 }];
        },
        async (setup) => {
          await withApp(async (page) => {
            await skipTour(page);
            await signIn(page, setup);
            await byTestId(page, 'quillai-ask').click();
            await byTestId(page, 'quillai-sheet').waitFor();
            await byTestId(page, 'quillai-welcome').waitFor();
            const input = fieldInput(page, 'quillai-input');
            await input.fill('Kolik adres má /24?');
            await input.press('Enter');
            await page.getByText('A /24 network has 256 addresses.', { exact: true }).waitFor();
            // Sending empties the field on the page too (the program emptied it in the same turn
            // as it took the typing, so no update touched the field).
            assertEqual(await input.inputValue(), '', 'the field after sending with Enter');
            assertEqual(await byTestId(page, 'quillai-sheet').locator('[data-testid="quillai-quota"]').innerText(), '24/25', 'the quota after the answer');
            await input.pressSequentially('A další?');
            await byTestId(page, 'quillai-send').click();
            await byTestId(page, 'quillai-error').waitFor();
            assertEqual(await input.inputValue(), '', 'the field after sending with the button');
            await input.fill('Ještě jednou');
            await byTestId(page, 'quillai-send').click();
            await byTestId(page, 'quillai-limit').waitFor();
            await page.screenshot({ path: path.join(artifacts, 'streaks-chat-dark.png') });
          }, setup);
        },
      );
    },
  },
  {
    name: 'screenshots of the hub, the celebration, the leaderboard and the chat in both modes and languages',
    run: () =>
      withSetup(() => [200, { reply: 'ok' }], async (setup) => {
        await withApp(async (page) => {
          await skipTour(page);
          for (const [label, mode, lang] of [['Světlý', 'light', 'cs'], ['Tmavý', 'dark', 'cs'], ['Light', 'light', 'en']]) {
            if (lang === 'en') {
              await page.getByRole('tab', { name: 'Nastavení' }).click();
              await button(page, 'English').click();
              await page.getByRole('tab', { name: 'Subjects' }).click();
            } else {
              await setMode(page, label);
            }
            if (lang === 'en') {
              await page.getByRole('tab', { name: 'Settings' }).click();
              await button(page, label).click();
              await page.getByRole('tab', { name: 'Subjects' }).click();
            }
            // The home in the mode and the language chosen, with the streak's pill.
            await drawnIn(page, mode);
            await page.getByRole('tab', { name: lang === 'cs' ? 'Předměty' : 'Subjects', selected: true }).waitFor();
            await byTestId(page, 'streak-pill').waitFor();
            await animationsEnded(page);
            await page.screenshot({ path: path.join(artifacts, `streaks-home-${mode}-${lang}.png`), fullPage: true });
            await byTestId(page, 'streak-pill').click();
            await byTestId(page, 'streak-hub').waitFor();
            await animationsEnded(page);
            await page.screenshot({ path: path.join(artifacts, `streaks-hub-${mode}-${lang}.png`) });
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
            await byTestId(page, 'leaderboard-card-compact').click();
            await byTestId(page, 'leaderboard-sheet').waitFor();
            await animationsEnded(page);
            await page.screenshot({ path: path.join(artifacts, `streaks-leaderboard-${mode}-${lang}.png`) });
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
            await byTestId(page, 'quillai-ask').click();
            await byTestId(page, 'quillai-sheet').waitFor();
            await animationsEnded(page);
            await page.screenshot({ path: path.join(artifacts, `streaks-chat-${mode}-${lang}.png`) });
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
          }
        }, setup);
      }),
  },
  {
    name: 'the celebration of the day\'s first activity in both modes, then the hub in its place',
    run: () =>
      withSetup(() => [200, { reply: 'ok' }], async (setup) => {
        for (const [label, mode] of [['Světlý', 'light'], ['Tmavý', 'dark']]) {
          // A fresh data folder each time: only a day's first activity is celebrated.
          const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-streaks-day-'));
          try {
            await withApp(async (page) => {
              await skipTour(page);
              await setMode(page, label);
              await button(page, 'Programování').click();
              const top = page.locator('.tabc .nav > .page').last();
              await top.getByText('1. ročník', { exact: true }).first().click();
              await top.locator('.lrow').first().click();
              await page.evaluate(() => {
                window.__qbRolls = [];
                new MutationObserver((changes) => {
                  for (const change of changes) {
                    for (const added of change.addedNodes) {
                      if (added.nodeType === 1 && added.classList.contains('qb-dg'))
                        window.__qbRolls.push([added.dataset.was, added.textContent, added.parentElement.textContent]);
                    }
                  }
                }).observe(document.body, { childList: true, subtree: true });
              });
              await button(page, 'Spustit').click();
              await byTestId(page, 'streak-ignited').waitFor();
              // The count rolls its changed digit in; the text reads the new number throughout.
              // The roll lasts half a second: the page notes every digit that starts rolling.
              await page.waitForFunction(() => window.__qbRolls.length > 0);
              const [roll] = await page.evaluate(() => window.__qbRolls);
              assertEqual(JSON.stringify(roll), JSON.stringify(['0', '1', '1 den']), 'the leaving digit, the arriving one and the count while rolling');
              await page.getByRole('dialog').locator('.qb-num .qb-dg').waitFor({ state: 'detached' });
              await page.getByRole('dialog').getByText('1 den', { exact: true }).waitFor();
              await page.waitForTimeout(600);
              await page.screenshot({ path: path.join(artifacts, `streaks-celebration-${mode}-cs.png`) });
              await button(page, 'Pokračovat').click();
              await page.getByRole('dialog').waitFor({ state: 'detached' });
              // Back on the practice home, the pill shows the day done.
              for (let d = await depth(page); d > 0; d = await depth(page)) {
                await page.goBack();
                await page.waitForFunction((before) => ((history.state && history.state.qb) || 0) < before, d);
              }
              assertEqual((await byTestId(page, 'streak-pill').innerText()).trim(), '1', 'the pill after the first activity');
            }, { ...setup, dataDir });
          } finally {
            rmSync(dataDir, { recursive: true, force: true });
          }
        }
      }),
  },
];
