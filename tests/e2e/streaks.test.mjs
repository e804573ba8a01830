// The streak, leaderboard and assistant views in the real program and a real browser, against
// a local stand-in of the backend: the hub from the pill, the leaderboard from the hub, sorting,
// a nickname kept across a restart, another learner's name with markup shown as text, the
// chat's answer, error and daily-limit rows, long names, counters in the millions and a long
// link laid out whole at a phone and a desktop width, and screenshots in both colour modes.
import { execFile, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync, chmodSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { withApp, programPath, artifacts, assert, assertEqual, skipTour, drawnIn, animationsEnded, choice } from './harness.mjs';
import { layoutCheck } from './layoutChecks.mjs';
import { css, cssClass, pageClass } from './cssClasses.mjs';

const button = (page, name) => page.getByRole('button', { name, exact: true });
const byTestId = (page, id) => page.locator(`[data-testid="${id}"]`);
// The input of a text field, whether the test id sits on it or on a wrapper.
const fieldInput = (page, id) => page.locator(`input[data-testid="${id}"], [data-testid="${id}"] input`).first();

const practiceBoard = [
  { user_id: 'u-ada', display_name: 'Ada', exercises_done: 80, streak: 2, best_streak: 9, xp: 935 },
  { user_id: 'u-bob', display_name: '<img src=x onerror=alert(1)>', exercises_done: 30, streak: 40, best_streak: 40, xp: 900 },
  { user_id: 'u-cyril', display_name: 'Cyril', exercises_done: 5, streak: 1, best_streak: 3, xp: 95 },
];

// A backend on the loopback interface: sign-in, the leaderboard (`board`, its rows) and the
// assistant. `assistant` decides the assistant's answer to each question.
async function startBackend({ assistant, board = practiceBoard }) {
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
      if (request.url === '/rest/v1/rpc/get_leaderboard') return json(200, board);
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

// Past the first start's tour, signed in, the chat open.
async function openChatSignedIn(page, setup) {
  await skipTour(page);
  await signIn(page, setup);
  await byTestId(page, 'quillai-ask').click();
  await byTestId(page, 'quillai-sheet').waitFor();
}

// Folders and a backend for one test, removed after it.
async function withSetup(assistant, body, { board } = {}) {
  const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-streaks-data-'));
  const runtimeDir = mkdtempSync(path.join(tmpdir(), 'qb-streaks-run-'));
  const bin = mkdtempSync(path.join(tmpdir(), 'qb-streaks-bin-'));
  writeFileSync(path.join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${path.join(bin, 'opened.txt')}'\n`);
  chmodSync(path.join(bin, 'xdg-open'), 0o755);
  const backend = await startBackend({ assistant, board });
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
  await choice(page, label).click();
  await page.waitForTimeout(300);
  await page.getByRole('tab', { name: 'Předměty' }).click();
}

// Writes saved state into a data folder before the program starts, as the program keeps it:
// each entry [key, kind, value], kind 1 a flag, 2 a number, 3 a text.
function seedDefaults(dataDir, entries) {
  const sql = ['CREATE TABLE IF NOT EXISTS defaults (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;'];
  for (const [key, kind, value] of entries)
    sql.push(`INSERT OR REPLACE INTO defaults VALUES (cast('${key}' AS blob), ${kind}, ${kind === 3 ? `cast('${value}' AS blob)` : value});`);
  execFileSync('sqlite3', [path.join(dataDir, 'defaults.sqlite3'), sql.join('\n')]);
}

const phone = { width: 390, height: 844 };
const desktop = { width: 1280, height: 800 };
const millions = 12345678;
// 32 characters, the longest name the board keeps.
const longName = 'Maximilián Alexandr Hohenzollern';

// The layout problems of the top layer once the page has settled (a text that shrinks to fit is
// fitted just after the update that brought it): none, or those still there after a while.
async function settledLayout(page) {
  const deadline = Date.now() + 5000;
  let problems = await layoutCheck(page);
  while (problems.length && Date.now() < deadline) {
    await page.waitForTimeout(100);
    problems = await layoutCheck(page);
  }
  return problems;
}

// The shown texts in `scope` that hold `needle`, and those of them that show less than all of
// it (an ellipsis, or lines beyond their limit).
async function textsHolding(scope, needle) {
  return scope.evaluate((root, [needle, c]) => {
    const texts = [...root.querySelectorAll(`.${c.text}`)].filter(
      (t) => t.textContent.includes(needle) && t.getClientRects().length && getComputedStyle(t).display !== 'inline',
    );
    // A line's glyphs may reach a pixel past its line height: only lines beyond a limit count.
    const cut = texts.filter(
      (t) => t.scrollWidth > t.clientWidth + 0.5 || (t.classList.contains(c.lineClamp) && t.scrollHeight > t.clientHeight + 2),
    );
    return { shown: texts.length, cut: cut.map((t) => `${t.textContent} (${t.scrollWidth}×${t.scrollHeight} in ${t.clientWidth}×${t.clientHeight})`) };
  }, [needle, cssClass]);
}

// Waits, a while, for every such text to show whole (a page that just came in still moves).
async function assertWhole(scope, needle, where) {
  const deadline = Date.now() + 5000;
  let { shown, cut } = await textsHolding(scope, needle);
  while ((!shown || cut.length) && Date.now() < deadline) {
    await scope.page().waitForTimeout(100);
    ({ shown, cut } = await textsHolding(scope, needle));
  }
  assert(shown > 0, `${where}: a text holds "${needle}"`);
  assertEqual(cut.join(' | '), '', `${where}: texts cut that hold "${needle}"`);
}

// Whether the one-line text `text` shows all of itself, once fitting has settled.
async function showsWhole(text) {
  await text.waitFor();
  return text.evaluate(
    (el) =>
      new Promise((resolve) => {
        const deadline = performance.now() + 3000;
        const look = () => {
          const whole = el.scrollWidth <= el.clientWidth + 0.5;
          if (whole || performance.now() > deadline) resolve(whole);
          else requestAnimationFrame(look);
        };
        look();
      }),
  );
}

export const tests = [
  {
    name: 'long names and counters in the millions stay whole in their rows at a phone and a desktop width',
    run: () =>
      withSetup(
        () => [200, { reply: 'ok' }],
        async (setup) => {
          // A best streak of 50 days makes 750 XP: the diamond league, the longest league name.
          seedDefaults(setup.dataDir, [['tutorial_seen', 1, 1], ['mode', 3, 'light'], ['streak_best_v1', 2, 50]]);
          await withApp(async (page) => {
            const card = byTestId(page, 'leaderboard-card-compact');
            await card.click();
            await byTestId(page, 'lb-live').waitFor();
            await page.keyboard.press('Escape');
            await byTestId(page, 'leaderboard-sheet').waitFor({ state: 'detached' });
            for (const size of [phone, desktop]) {
              await page.setViewportSize(size);
              const where = `the home's leaderboard card at ${size.width}`;
              // A short name and the league chip are read whole beside a four-digit figure; the
              // longest name gives way, on one line, before its figure.
              assert(await showsWhole(card.getByText('Dagmar L.', { exact: true })), `${where}: "Dagmar L." is whole`);
              assert(await showsWhole(card.getByText('Diamantová liga', { exact: true })), `${where}: the league chip is whole`);
              assert(await showsWhole(card.getByText('1430 XP', { exact: true })), `${where}: the figure is whole`);
              const [name, figure] = await Promise.all(
                [card.getByText(longName, { exact: true }), card.getByText('1430 XP', { exact: true })].map((l) => l.boundingBox()),
              );
              assert(name.y + name.height > figure.y && figure.y + figure.height > name.y, `${where}: the long name shares its figure's line`);
              assert(name.x + name.width <= figure.x, `${where}: the long name ends before its figure`);
              assertEqual((await settledLayout(page)).join('\n'), '', `${where}: layout problems`);
            }
            await card.click();
            const sheet = byTestId(page, 'leaderboard-sheet');
            await sheet.waitFor();
            for (const sort of ['streak', 'exercises']) {
              await byTestId(page, `lb-sort-${sort}`).click();
              await page.locator(`[data-testid="lb-sort-${sort}"][aria-checked="true"]`).waitFor();
              for (const size of [phone, desktop]) {
                await page.setViewportSize(size);
                const where = `the sheet sorted by ${sort} at ${size.width}`;
                await assertWhole(byTestId(page, 'lb-podium'), String(millions), where + ', podium');
                await assertWhole(byTestId(page, 'lb-list'), String(millions), where + ', list');
                assertEqual((await settledLayout(page)).join('\n'), '', `${where}: layout problems`);
              }
            }
          }, setup);
        },
        {
          board: [
            { user_id: 'u-d', display_name: 'Dagmar L.', exercises_done: 160, streak: 21, best_streak: 24, xp: 1780 },
            { user_id: 'u-m', display_name: longName, exercises_done: millions, streak: millions, best_streak: millions, xp: 1430 },
            { user_id: 'u-c', display_name: 'Cyril', exercises_done: 5, streak: 1, best_streak: 3, xp: 95 },
          ],
        },
      ),
  },
  {
    name: 'XP and a streak in the millions stay inside the home, the statistics and the streak hub',
    run: () =>
      withSetup(
        () => [200, { reply: 'ok' }],
        async (setup) => {
          const today = new Date().toLocaleDateString('sv-SE');
          seedDefaults(setup.dataDir, [
            ['tutorial_seen', 1, 1],
            ['mode', 3, 'dark'],
            ['streak_days_v1', 3, today],
            ['streak_run_v1', 3, `${today}:${millions}`],
            ['streak_best_v1', 2, millions],
          ]);
          await withApp(async (page) => {
            await byTestId(page, 'leaderboard-card-compact').click();
            await byTestId(page, 'lb-live').waitFor();
            await page.keyboard.press('Escape');
            await byTestId(page, 'leaderboard-sheet').waitFor({ state: 'detached' });
            for (const size of [phone, desktop]) {
              await page.setViewportSize(size);
              await page.getByRole('tab', { name: 'Předměty' }).click();
              await assertWhole(byTestId(page, 'streak-card-compact'), String(millions), `the streak card at ${size.width}`);
              await assertWhole(byTestId(page, 'leaderboard-card-compact'), `${millions} XP`, `the leaderboard card at ${size.width}`);
              assertEqual((await settledLayout(page)).join('\n'), '', `the home at ${size.width}: layout problems`);
              await page.getByRole('tab', { name: 'Pokrok' }).click();
              await assertWhole(byTestId(page, 'streak-card'), String(millions), `the statistics' streak card at ${size.width}`);
              await assertWhole(byTestId(page, 'leaderboard-card'), `${millions} XP`, `the statistics' leaderboard card at ${size.width}`);
              assertEqual((await settledLayout(page)).join('\n'), '', `the statistics at ${size.width}: layout problems`);
              await page.getByRole('tab', { name: 'Předměty' }).click();
              await byTestId(page, 'streak-pill').click();
              await byTestId(page, 'streak-hub').waitFor();
              await assertWhole(byTestId(page, 'streak-hub'), String(millions), `the streak hub at ${size.width}`);
              assertEqual((await settledLayout(page)).join('\n'), '', `the streak hub at ${size.width}: layout problems`);
              await page.keyboard.press('Escape');
              await byTestId(page, 'streak-hub').waitFor({ state: 'detached' });
            }
          }, setup);
        },
        {
          board: [
            { user_id: 'u-d', display_name: 'Dagmar L.', exercises_done: millions, streak: millions, best_streak: millions, xp: millions },
            { user_id: 'u-m', display_name: longName, exercises_done: 5, streak: 1, best_streak: 3, xp: 1430 },
          ],
        },
      ),
  },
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
    name: 'a link without hyphens breaks inside its chat bubble, the learner\'s and the assistant\'s',
    run: () => {
      const link = 'https://example.com/averyveryverylongpathwithoutanyhyphensorspaces/andmoresegments?query=valuevaluevalue';
      return withSetup(
        () => [200, { reply: `Podívej se na ${link} a pak dál.` }],
        async (setup) => {
          await withApp(async (page) => {
            await openChatSignedIn(page, setup);
            const input = fieldInput(page, 'quillai-input');
            await input.fill(link);
            await input.press('Enter');
            await byTestId(page, 'quillai-answer').waitFor();
            for (const size of [phone, desktop]) {
              await page.setViewportSize(size);
              for (const kind of ['quillai-user', 'quillai-answer']) {
                const bubble = byTestId(page, kind);
                const [outer, words] = await Promise.all([
                  bubble.boundingBox(),
                  bubble.getByText(link, { exact: false }).evaluate((el) => {
                    const range = document.createRange();
                    range.selectNodeContents(el);
                    const boxes = [...range.getClientRects()];
                    return { right: Math.max(...boxes.map((b) => b.right)), lines: new Set(boxes.map((b) => Math.round(b.top))).size };
                  }),
                ]);
                assert(words.right <= outer.x + outer.width, `${kind} at ${size.width}: the link ends inside its bubble`);
                if (size === phone) assert(words.lines > 1, `${kind} at ${size.width}: the link breaks onto more lines`);
              }
              assertEqual((await settledLayout(page)).join('\n'), '', `the chat at ${size.width}: layout problems`);
            }
          }, setup);
        },
      );
    },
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
            await openChatSignedIn(page, setup);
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
              await choice(page, 'English').click();
              await page.getByRole('tab', { name: 'Subjects' }).click();
            } else {
              await setMode(page, label);
            }
            if (lang === 'en') {
              await page.getByRole('tab', { name: 'Settings' }).click();
              await choice(page, label).click();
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
              const top = page.locator(css`.tabc .nav > .page`).last();
              await top.getByText('1. ročník', { exact: true }).first().click();
              await top.locator(css`.lrow`).first().click();
              await page.evaluate((digit) => {
                window.__qbRolls = [];
                new MutationObserver((changes) => {
                  for (const change of changes) {
                    for (const added of change.addedNodes) {
                      if (added.nodeType === 1 && added.classList.contains(digit))
                        window.__qbRolls.push([added.dataset.was, added.textContent, added.parentElement.textContent]);
                    }
                  }
                }).observe(document.body, { childList: true, subtree: true });
              }, pageClass.digit);
              await button(page, 'Spustit').click();
              await byTestId(page, 'streak-ignited').waitFor();
              // The count rolls its changed digit in; the text reads the new number throughout.
              // The roll lasts half a second: the page notes every digit that starts rolling.
              await page.waitForFunction(() => window.__qbRolls.length > 0);
              const [roll] = await page.evaluate(() => window.__qbRolls);
              assertEqual(JSON.stringify(roll), JSON.stringify(['0', '1', '1 den']), 'the leaving digit, the arriving one and the count while rolling');
              await page.getByRole('dialog').locator(css`.qb-num .qb-dg`).waitFor({ state: 'detached' });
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
