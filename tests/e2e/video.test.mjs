// Narrated videos through the real program: the hub opened from its route, filtered, a card
// played with Czech speech (pause, play, next scene, a checkpoint answered wrongly, the end),
// the watched mark and the day's celebration after closing; the end card's exercise action;
// a downloaded recording played from its start in step to its end, and one the page cannot
// play handing over to speech; keyword chips; the
// header, HUD and recall card of a 390-point phone; screenshots of the hub, the stage layouts, the
// cards and the end card in both colour modes.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { withApp, artifacts, assert, assertEqual, here, choice, routeTourPath } from './harness.mjs';
import { scrubTo, firstCheckpointMark } from './videoBar.mjs';
import { css } from './cssClasses.mjs';

const resources = path.resolve(here, '..', '..', 'resources');

// The right answer of every quiz question of the first network lesson, by its prompt.
function netLessonAnswers() {
  const content = JSON.parse(readFileSync(path.join(resources, 'content.json'), 'utf8'));
  const answers = new Map();
  for (const q of content.net.lessons[0].quiz) answers.set(q.prompt, q.options[q.correct]);
  return answers;
}

// The route tour (the real root over the shipped content) on a page, showing the video hub.
const withHub = (run, { env = {}, mode, viewport } = {}) =>
  withApp(
    async (page, app) => {
      await page.getByRole('dialog').waitFor();
      await page.keyboard.press('Escape');
      await page.getByRole('dialog').waitFor({ state: 'detached' });
      if (mode) {
        await page.getByRole('tab', { name: 'Nastavení' }).click();
        await choice(page, mode).click();
        await page.getByRole('tab', { name: 'Předměty' }).click();
      }
      app.child.stdin.write('videos\n');
      await page.getByTestId('video-hub-watched').waitFor();
      await run(page);
    },
    { binary: routeTourPath(), stdin: true, env, viewport },
  );

const testId = (page, id) => page.getByTestId(id);
const textOf = async (page, id) => (await testId(page, id).first().textContent()).trim();
const sheet = (page) => page.getByRole('dialog');

async function shot(page, name) {
  await page.waitForTimeout(350);
  await page.screenshot({ path: path.join(artifacts, `video-${name}.png`) });
}

// Plays on, skipping any checkpoint, until the end card shows.
async function playToTheEnd(page) {
  await scrubTo(page, 0.999);
  const deadline = Date.now() + 60000;
  let nextScrub = Date.now() + 8000;
  while (Date.now() < deadline) {
    if (await testId(page, 'video-done-replay').isVisible()) return;
    // A drag that a busy page took only in part leaves the clock far from the end: drag again.
    if (Date.now() > nextScrub && !(await testId(page, 'checkpoint-skip').isVisible())) {
      await scrubTo(page, 0.999);
      nextScrub = Date.now() + 8000;
    }
    // Either may go while it is looked at: a missed click is tried again.
    const quick = { timeout: 500 };
    if (await testId(page, 'checkpoint-skip').isVisible()) await testId(page, 'checkpoint-skip').click(quick).catch(() => {});
    else if (await testId(page, 'video-start').isVisible()) await testId(page, 'video-start').click(quick).catch(() => {});
    await page.waitForTimeout(200);
  }
  throw new Error('the video did not end');
}

// Clicks the time bar at a fraction of its width without moving the pointer.
async function clickBarAt(page, fraction) {
  const box = await testId(page, 'video-scrubber').boundingBox();
  await page.mouse.click(box.x + box.width * fraction, box.y + box.height / 2);
}

const secondsOf = (clock) => {
  const [minutes, seconds] = clock.split(':').map(Number);
  return minutes * 60 + seconds;
};

// The hub builds the cards near the view: one further down shows once the hub is scrolled
// towards it, as a person scrolls to it.
async function openCard(page, id) {
  const card = testId(page, `video-card-${id}`);
  const cards = '[data-testid^="video-card-"]';
  while (!(await card.count())) {
    const built = await page.locator(cards).count();
    const scrolled = await page.evaluate(([selector, scroller]) => {
      const hub = document.querySelector(selector)?.closest(scroller);
      if (!hub || hub.scrollTop + hub.clientHeight >= hub.scrollHeight - 1) return false;
      hub.scrollTop = hub.scrollHeight;
      return true;
    }, [cards, css`.sv`]);
    if (!scrolled) break;
    await page.waitForFunction(([selector, n]) => document.querySelectorAll(selector).length > n, [cards, built]);
  }
  await card.click();
  await testId(page, 'video-stage').waitFor();
}

// MPEG-1 Layer III frames of silence, 417 bytes each, about 26 ms of sound a frame.
function silentMp3(frames) {
  const frame = Buffer.alloc(417);
  frame.set([0xff, 0xfb, 0x90, 0xc4]);
  return Buffer.concat(Array.from({ length: frames }, () => frame));
}

// The hub of a program whose backend serves `mp3` as every video's recording, with a timeline
// of one 10-second scene; `run` gets the page and the addresses asked for. In the page,
// secondsShown() reads the video's time.
async function withRecording(mp3, run) {
  const timeline = JSON.stringify({ duration: 10, scenes: [{ i: 0, start: 0, end: 10 }] });
  const asked = [];
  const server = createServer((request, response) => {
    asked.push(request.url);
    if (request.url.endsWith('.mp3')) {
      response.writeHead(200, { 'Content-Type': 'audio/mpeg' });
      response.end(mp3);
    } else if (request.url.endsWith('.json')) {
      response.writeHead(200, { 'Content-Type': 'application/json' });
      response.end(timeline);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const copy = mkdtempSync(path.join(tmpdir(), 'qb-video-res-'));
  const cache = mkdtempSync(path.join(tmpdir(), 'qb-video-cache-'));
  try {
    cpSync(resources, copy, { recursive: true });
    const content = JSON.parse(readFileSync(path.join(copy, 'content.json'), 'utf8'));
    content.supabase = { ...(content.supabase || {}), url: `http://127.0.0.1:${server.address().port}` };
    writeFileSync(path.join(copy, 'content.json'), JSON.stringify(content));
    await withHub(
      async (page) => {
        await page.evaluate(() => {
          window.secondsShown = () => {
            const [minutes, seconds] = document.querySelector('[data-testid="video-time"]').textContent.trim().split(':').map(Number);
            return minutes * 60 + seconds;
          };
        });
        await run(page, asked);
      },
      {
        env: {
          QUILLBROOK_RESOURCES: copy,
          QUILLBROOK_NODE_MODULES: path.join(resources, '..', 'node_modules'),
          QUILLBROOK_CACHE_DIR: cache,
        },
      },
    );
  } finally {
    server.close();
    rmSync(copy, { recursive: true, force: true });
    rmSync(cache, { recursive: true, force: true });
  }
}

export const tests = [
  {
    name: 'a click on the time bar without a move seeks there and keeps a pause',
    run: () =>
      withHub(async (page) => {
        await openCard(page, 'lesson_net_1');
        await testId(page, 'video-play').click();
        await testId(page, 'video-start').waitFor();
        const held = await textOf(page, 'video-time');

        await clickBarAt(page, 0.5);
        await page.waitForFunction((t) => document.querySelector('[data-testid="video-time"]').textContent.trim() !== t, held);
        const middle = secondsOf(await textOf(page, 'video-time'));
        assert(middle > secondsOf(held) + 5, `the click moved the time forward: ${held} to ${middle} s`);
        assert(await testId(page, 'video-start').isVisible(), 'the player stays paused');

        // The time is read before the click: read after it, the update may already hold the
        // new time, and the wait would wait for a change that has come.
        const beforeQuarter = await textOf(page, 'video-time');
        await clickBarAt(page, 0.25);
        await page.waitForFunction((t) => document.querySelector('[data-testid="video-time"]').textContent.trim() !== t, beforeQuarter);
        const quarter = secondsOf(await textOf(page, 'video-time'));
        assert(Math.abs(quarter - middle / 2) <= 2, `a quarter of the bar is half the middle's time: ${quarter} s against ${middle} s`);
      }),
  },
  {
    name: 'after each filter change the hub shows what a freshly loaded page shows',
    run: () =>
      withHub(async (page) => {
        // The summary, the chips with which is picked, and every card as markup: what the
        // updates left on the page, then what the whole page sent after a reload holds.
        const shown = () =>
          page.evaluate(() => ({
            summary: document.querySelector('[data-testid="video-hub-watched"]').outerHTML,
            chips: [...document.querySelectorAll('[data-testid^="video-filter-"]')].map((c) => c.dataset.testid + ':' + c.getAttribute('aria-checked')),
            cards: [...document.querySelectorAll('[data-testid^="video-card-"]')].map((c) => c.outerHTML),
          }));
        for (const [filter, card] of [
          ['wifi', 'lesson_net_1'],
          ['books', null],
          ['all', null],
        ]) {
          await testId(page, `video-filter-${filter}`).click();
          await page.locator(`[data-testid="video-filter-${filter}"][aria-checked="true"]`).waitFor();
          if (card) await testId(page, `video-card-${card}`).waitFor();
          const updated = await shown();
          assert(updated.cards.length > 0, `the ${filter} filter shows cards`);
          await page.reload();
          await page.locator(`[data-testid="video-filter-${filter}"][aria-checked="true"]`).waitFor();
          assertEqual(JSON.stringify(await shown()), JSON.stringify(updated), `the page after the ${filter} filter`);
        }
      }),
  },
  {
    name: 'a video from the hub plays with speech, stops at a checkpoint, ends and is marked watched',
    run: () =>
      withHub(async (page) => {
        const summary = await textOf(page, 'video-hub-watched');
        assert(/^Zhlédnuto 0 z \d+$/.test(summary), 'the summary counts every video: ' + summary);

        // Each filter's update is awaited before its cards are counted: a count read straight
        // after the click may still see the previous filter's cards.
        await testId(page, 'video-filter-books').click();
        await page.locator('[data-testid^="video-card-book"]').first().waitFor();
        await page.locator('[data-testid^="video-card-lesson_"]').first().waitFor({ state: 'detached' });
        await testId(page, 'video-filter-wifi').click();
        await testId(page, 'video-card-lesson_net_1').waitFor();
        assertEqual(await page.locator('[data-testid^="video-card-book"]').count(), 0, 'no books under a subject');
        await testId(page, 'video-filter-all').click();
        await page.waitForFunction(() =>
          [...document.querySelectorAll('[data-testid^="video-card-lesson_"]')].some((card) => !card.dataset.testid.startsWith('video-card-lesson_net')));

        await openCard(page, 'lesson_net_1');
        // Time and caption move on, and speech reaches the page's audio element and plays.
        await page.waitForFunction(() => document.querySelector('[data-testid="video-time"]').textContent !== '0:00', null, { timeout: 15000 });
        assert((await textOf(page, 'video-caption')).length > 0, 'a caption is shown');
        await page.waitForFunction(() => [...document.querySelectorAll('audio')].some((a) => a.currentSrc && !a.paused), null, { timeout: 15000 });

        // Pause: the time stands; play again: it runs.
        await testId(page, 'video-play').click();
        await testId(page, 'video-start').waitFor();
        const held = await textOf(page, 'video-time');
        await page.waitForTimeout(1200);
        assertEqual(await textOf(page, 'video-time'), held, 'the time stands while paused');
        await testId(page, 'video-play').click();
        await testId(page, 'video-start').waitFor({ state: 'hidden' });

        // The next scene.
        await testId(page, 'video-next').click();
        await page.getByText(/^Část 2 z \d+$/).waitFor();

        // Without sound the clock does not wait for the voice: on to the first checkpoint.
        await testId(page, 'video-sound').click();
        await page.getByText('Mute', { exact: true }).waitFor();
        const mark = await firstCheckpointMark(page);
        assert(mark !== null, 'the bar marks a checkpoint');
        await scrubTo(page, mark - 0.01);
        await testId(page, 'checkpoint-option-0').waitFor({ timeout: 20000 });
        await shot(page, 'checkpoint-light');

        // A wrong answer, then continue.
        const answers = netLessonAnswers();
        const cardText = await testId(page, 'video-stage').textContent();
        const prompt = [...answers.keys()].find((p) => cardText.includes(p));
        assert(prompt, 'the checkpoint asks a question of the lesson quiz');
        const options = await page.locator('[data-testid^="checkpoint-option-"]').allTextContents();
        const wrong = options.findIndex((o) => !o.trim().endsWith(answers.get(prompt)));
        await testId(page, `checkpoint-option-${wrong}`).click();
        await page.getByText('Tentokrát ne.', { exact: true }).waitFor();
        await testId(page, 'checkpoint-continue').waitFor();
        await shot(page, 'checkpoint-answered-light');
        await testId(page, 'checkpoint-continue').click();
        await testId(page, 'checkpoint-continue').waitFor({ state: 'detached' });

        await playToTheEnd(page);
        await shot(page, 'completed-light');
        await testId(page, 'video-close').click();
        await testId(page, 'video-stage').waitFor({ state: 'detached' });

        // The first activity of the day: the celebration waited beneath the player.
        await sheet(page).waitFor();
        await page.keyboard.press('Escape');
        await sheet(page).waitFor({ state: 'detached' });
        await testId(page, 'video-card-lesson_net_1').getByTestId('video-watched-badge').waitFor();
        assert((await textOf(page, 'video-hub-watched')).startsWith('Zhlédnuto 1 z '), 'one video watched');
      }),
  },
  {
    name: 'the end card leads to the video exercise',
    run: () =>
      withHub(async (page) => {
        await openCard(page, 'lesson_net_1');
        await testId(page, 'video-sound').click();
        await playToTheEnd(page);
        const before = await page.evaluate(() => (history.state && history.state.qb) || 0);
        await testId(page, 'video-done-primary').click();
        await testId(page, 'video-stage').waitFor({ state: 'detached' });
        // The celebration of the day's first activity comes with it; it is closed first.
        if (await sheet(page).isVisible()) {
          await page.keyboard.press('Escape');
          await sheet(page).waitFor({ state: 'detached' });
        }
        await testId(page, 'video-hub-watched').waitFor({ state: 'hidden' });
        assert((await page.evaluate(() => (history.state && history.state.qb) || 0)) > before, 'the exercise route is pushed');
      }),
  },
  {
    name: 'a downloaded recording narrates from its start, in step, and its end ends the video',
    run: () =>
      // MPEG-1 Layer III frames of silence: 230 frames of 417 bytes, about 6 s.
      withRecording(silentMp3(230), async (page, asked) => {
        await openCard(page, 'lesson_net_1');
        await page.getByText('Studio', { exact: true }).waitFor({ timeout: 15000 });
        // The video's time follows the recording for seconds before anything ends it: its
        // first play is not cut short while the page learns the recording's length.
        await page.waitForFunction(() => secondsShown() >= 3, null, { timeout: 20000 });
        const step = await page.evaluate(() => {
          const audio = [...document.querySelectorAll('audio')].find((a) => a.currentSrc && !a.paused);
          return { heard: audio ? audio.currentTime : null, shown: secondsShown() };
        });
        assert(step.heard !== null, 'the recording plays on the page');
        assert(Math.abs(step.heard - step.shown) < 1.5, `the video's time follows the recording: ${step.shown} s shown, ${step.heard} s heard`);
        assert(!(await testId(page, 'video-done-replay').isVisible()), 'the video has not ended');
        await testId(page, 'video-done-replay').waitFor({ timeout: 20000 });
        assert(asked.some((u) => u.endsWith('.mp3')) && asked.some((u) => u.endsWith('.json')), 'both files asked: ' + asked.join(', '));
        await testId(page, 'video-close').click();
        await testId(page, 'video-stage').waitFor({ state: 'detached' });
        if (await sheet(page).isVisible()) {
          await page.keyboard.press('Escape');
          await sheet(page).waitFor({ state: 'detached' });
        }
        await testId(page, 'video-card-lesson_net_1').getByTestId('video-watched-badge').waitFor();
      }),
  },
  {
    name: 'a recording the page cannot play hands over to speech and ends nothing',
    run: () =>
      withRecording(Buffer.concat([Buffer.from('ID3'), Buffer.alloc(4000, 0x55)]), async (page, asked) => {
        await openCard(page, 'lesson_net_1');
        // The page reports an error for the recording: speech narrates on, silently switched.
        await page.waitForFunction(() => secondsShown() >= 3, null, { timeout: 20000 });
        assert(asked.some((u) => u.endsWith('.mp3')), 'the recording was fetched: ' + asked.join(', '));
        await page.waitForFunction(() => [...document.querySelectorAll('audio')].some((a) => a.currentSrc && !a.paused && !a.error), null, { timeout: 15000 });
        assertEqual(await page.getByText('Studio', { exact: true }).count(), 0, 'no recording is shown as playing');
        assert(!(await testId(page, 'video-done-replay').isVisible()), 'the video has not ended');
        assert((await textOf(page, 'video-caption')).length > 0, 'the caption follows the speech');
      }),
  },
  {
    name: 'keyword chips show on the stage and the lit one follows the narration',
    run: () =>
      withHub(async (page) => {
        await openCard(page, 'lesson_net_1');
        await testId(page, 'video-sound').click();
        await testId(page, 'video-play').click();
        await testId(page, 'video-start').waitFor();
        // The title slate shows every keyword of the scene.
        const slateChips = page.locator('[data-testid="stage-0_s0_intro"] [data-testid="keyword"]');
        await slateChips.first().waitFor();
        const keywords = (await slateChips.allTextContents()).map((k) => k.trim());
        assert(keywords.length >= 2, 'the scene has keywords: ' + keywords.join(', '));
        // On the points the diagram shows them too, the point's own lit in bold.
        await testId(page, 'video-start').click();
        await page.locator('[data-testid="stage-0_s0_b0"]').waitFor({ timeout: 20000 });
        const litOf = () => page.evaluate(() => {
          const lit = document.querySelector('[data-testid="keyword-lit"]');
          const box = lit && lit.getBoundingClientRect();
          return lit && box.width > 0 ? { text: lit.textContent.trim(), weight: getComputedStyle(lit).fontWeight } : null;
        });
        await page.waitForFunction((k) => {
          const lit = document.querySelector('[data-testid="keyword-lit"]');
          return lit && lit.textContent.trim() === k;
        }, keywords[0]);
        await testId(page, 'video-play').click();
        await testId(page, 'video-start').waitFor();
        const first = await litOf();
        assert(first, 'the lit keyword is on the page');
        assertEqual(first.weight, '700', 'the lit keyword is bold');
        const shown = await page.locator('[data-testid^="stage-0_s0_b"] [data-testid^="keyword"]').allTextContents();
        assertEqual(shown.map((k) => k.trim()).join(', '), keywords.join(', '), 'every keyword is shown on the diagram');
        await testId(page, 'beat-s0_b1').click();
        await page.waitForFunction((k) => {
          const lit = document.querySelector('[data-testid="keyword-lit"]');
          return lit && lit.textContent.trim() === k;
        }, keywords[1]);
      }),
  },
  {
    name: 'at 390 points the sheet header, the HUD and the recall card hold',
    run: () =>
      withHub(
        async (page) => {
          const box = async (locator) => locator.boundingBox();
          // A long title and subtitle: each cut to one line before the close button.
          await openCard(page, 'lesson_mat4_1');
          const close = await box(testId(page, 'video-close'));
          const cut = await page.evaluate((texts) => {
            const sheet = document.querySelector('[role="dialog"]');
            const header = ['Kombinatorika a pravděpodobnost', 'Permutace, variace, kombinace a klasická pravděpodobnost'];
            return [...sheet.querySelectorAll(texts)]
              .filter((t) => header.includes(t.textContent.trim()))
              .map((t) => ({ right: t.getBoundingClientRect().right, cut: t.scrollWidth > t.clientWidth, ellipsis: getComputedStyle(t).textOverflow }));
          }, css`.t`);
          assertEqual(cut.length, 2, 'the title and the subtitle are in the header');
          for (const t of cut) {
            assert(t.right <= close.x, `a header text ends before the close button: ${t.right} against ${close.x}`);
            assert(t.cut && t.ellipsis === 'ellipsis', 'a long header text is cut with an ellipsis');
          }
          assertEqual(Math.round(close.width), Math.round(close.height), 'the close button stays round');
          // The HUD: the scene number and the pills whole, side by side.
          const hud = await page.evaluate((texts) => {
            const stage = document.querySelector('[data-testid="video-stage"]');
            const counter = [...stage.querySelectorAll(texts)].find((t) => /^Část \d+ z \d+$/.test(t.textContent.trim()));
            const pills = ['video-sound', 'video-captions', 'video-speed'].map((id) => {
              const b = stage.querySelector(`[data-testid="${id}"]`);
              const r = b.getBoundingClientRect();
              const shown = [...b.querySelectorAll(texts)];
              const inside = (t) => {
                const tr = t.getBoundingClientRect();
                return tr.left >= r.left - 0.5 && tr.right <= r.right + 0.5 && (t.clientWidth === 0 || t.scrollWidth <= t.clientWidth);
              };
              return { left: r.left, right: r.right, whole: shown.length > 0 && shown.every(inside) };
            });
            return { counterWhole: counter && counter.scrollWidth <= counter.clientWidth, pills, stageRight: stage.getBoundingClientRect().right };
          }, css`.t`);
          assert(hud.counterWhole, 'the scene number is whole');
          hud.pills.forEach((p, i) => {
            assert(p.whole, `pill ${i}'s text stays inside it`);
            if (i > 0) assert(p.left >= hud.pills[i - 1].right, `pill ${i} does not overlap the one before`);
          });
          assert(hud.pills[2].right <= hud.stageRight, 'the pills stay on the stage');
          await testId(page, 'video-close').click();
          await testId(page, 'video-stage').waitFor({ state: 'detached' });

          // The recall card's skip button keeps its word on one line.
          await openCard(page, 'lesson_cs_1');
          await testId(page, 'video-sound').click();
          await scrubTo(page, (await firstCheckpointMark(page)) - 0.01);
          await testId(page, 'checkpoint-reveal').waitFor({ timeout: 20000 });
          const skip = await page.evaluate(() => {
            const t = document.querySelector('[data-testid="checkpoint-skip"] .t');
            const range = document.createRange();
            range.selectNodeContents(t);
            return { text: t.textContent.trim(), lines: new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size };
          });
          assertEqual(skip.text, 'Přeskočit', 'the skip button');
          assertEqual(skip.lines, 1, 'the skip button keeps its word on one line');
          await shot(page, 'recall-390');
        },
        { viewport: { width: 390, height: 844 } },
      ),
  },
  ...[['Světlý', 'light'], ['Tmavý', 'dark']].map(([label, mode]) => ({
    name: `screenshots of the hub, the stage layouts and the end card in the ${mode} mode`,
    run: () =>
      withHub(
        async (page) => {
          await shot(page, `hub-${mode}`);
          await openCard(page, 'lesson_net_1');
          await testId(page, 'video-sound').click();
          await testId(page, 'video-play').click();
          await testId(page, 'video-start').waitFor();
          await shot(page, `intro-${mode}`);
          // Playing on into the first point, then paused there.
          await testId(page, 'video-start').click();
          await page.locator('[data-testid^="stage-0_s0_b"]').first().waitFor({ timeout: 20000 });
          await testId(page, 'video-play').click();
          await testId(page, 'video-start').waitFor();
          await shot(page, `point-${mode}`);
          const tip = page.locator('[data-testid="beat-s0_tip"]');
          if (await tip.count()) {
            await tip.click();
            await testId(page, 'video-play').click();
            await testId(page, 'stage-0_s0_tip').waitFor();
            await shot(page, `tip-${mode}`);
          }
          await scrubTo(page, (await firstCheckpointMark(page)) - 0.01);
          await testId(page, 'video-start').click();
          await testId(page, 'checkpoint-option-0').waitFor({ timeout: 20000 });
          await shot(page, `checkpoint-${mode}`);
          await testId(page, 'checkpoint-skip').click();
          await playToTheEnd(page);
          await shot(page, `completed-${mode}`);
        },
        { mode: label },
      ),
  })),
];
