// Every route case through the real program: a test program (tests/route_tour) runs it over the
// shipped content and shows the route of each page id written to its standard input. Each page
// must come up with its real screen, showing the text the tour expects of it (a lesson's title,
// a list's first lesson), without a page error, a failed request or an empty page.
import { execFileSync } from 'node:child_process';
import { statSync } from 'node:fs';
import path from 'node:path';
import { withApp, artifacts, assert, assertEqual, choice, routeTourPath, drawnIn, animationsEnded } from './harness.mjs';
import { cssClass } from './cssClasses.mjs';

// The lines of a stream, taken one at a time.
function lines(stream) {
  const ready = [];
  const waiting = [];
  let partial = '';
  stream.setEncoding('utf8');
  stream.on('data', (chunk) => {
    partial += chunk;
    for (let end = partial.indexOf('\n'); end >= 0; end = partial.indexOf('\n')) {
      const line = partial.slice(0, end);
      partial = partial.slice(end + 1);
      if (waiting.length) waiting.shift()(line);
      else ready.push(line);
    }
  });
  return {
    next(what, timeout = 10000) {
      if (ready.length) return Promise.resolve(ready.shift());
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error('no line in time: ' + what)), timeout);
        waiting.push((line) => {
          clearTimeout(timer);
          resolve(line);
        });
      });
    },
  };
}

// What the practice tab's top page shows; `expected` is a text it must show, in its bar or
// its body (whitespace runs compared as one space).
async function topPage(page, expected) {
  return page.evaluate(([wanted, c]) => {
    const shown = document.querySelector(`.${c.tabContent} .${c.navigationStack} > .${c.page}`);
    if (!shown) return { found: false };
    const squeeze = (text) => text.replace(/\s+/g, ' ').trim();
    const words = squeeze(document.querySelector(`.${c.tabContent} .${c.navigationStack}`).innerText);
    return {
      found: true,
      text: shown.innerText.trim().length > 0,
      media: shown.querySelector(`svg, img, canvas, input, textarea, .${c.image}`) !== null,
      standIn: shown.querySelector('[data-testid="stand-in"]') !== null,
      expected: !wanted || words.includes(squeeze(wanted)),
    };
  }, [expected, cssClass]);
}

// Shows a page id in the tour and waits until it is drawn.
async function showInTour(page, app, out, id) {
  app.child.stdin.write(id + '\n');
  const [, , step] = (await out.next(id)).split(' ');
  await page.waitForFunction(
    (n) => document.querySelector('[data-testid="tour-step"]')?.textContent === 'step ' + n,
    step,
  );
}

// Back to the practice tab's root, where the tab bar shows.
async function backToRoot(page) {
  for (let d = await page.evaluate(() => (history.state && history.state.qb) || 0); d > 0; d--) {
    await page.goBack();
    await page.waitForFunction((before) => ((history.state && history.state.qb) || 0) < before, d);
  }
}

// A page of each route family: a subject's first page, a lesson list, a lesson, its quiz, a
// listening unit, a book, a course's years and the video hub.
const familyPages = ['netyears', 'netmap', 'netunit2', 'netex2', 'en1ex1', 'cetba_kytice', 'course_dej_years', 'videos'];

export const tests = [
  {
    name: 'every route case opens its page without errors',
    run: async () => {
      const tour = routeTourPath();
      const listed = execFileSync(tour, ['--pages'], { encoding: 'utf8' }).split('\n').filter(Boolean);
      const pages = listed.map((line) => line.split('\t')[0]);
      const expectedText = new Map(listed.map((line) => [line.split('\t')[0], line.split('\t')[1] ?? '']));
      assert(pages.length > 0, 'the tour names page ids');
      assertEqual(new Set(pages).size, pages.length, 'one page id per route case');

      const failed = [];
      const watchRequests = (page) => {
        page.on('requestfailed', (request) => failed.push(`${request.url()}: ${request.failure()?.errorText}`));
        page.on('response', (response) => {
          if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`);
        });
      };
      await withApp(async (page, app) => {
        const out = lines(app.child.stdout);
        const err = lines(app.child.stderr);
        // The first start opens the app tour; it covers the pages, so it goes first.
        await page.getByRole('dialog').waitFor();
        await page.keyboard.press('Escape');
        await page.getByRole('dialog').waitFor({ state: 'detached' });

        const show = async (id, expected = '') => {
          app.child.stdin.write(id + '\n');
          const [word, shownId, step] = (await out.next(id)).split(' ');
          assertEqual(`${word} ${shownId}`, `shown ${id}`, 'the tour shows the page id it was given');
          await page.waitForFunction(
            (n) => document.querySelector('[data-testid="tour-step"]')?.textContent === 'step ' + n,
            step,
          );
          return topPage(page, expected);
        };

        const empty = [];
        const standIns = [];
        const missing = [];
        for (const id of pages) {
          const shown = await show(id, expectedText.get(id));
          if (!shown.found || (!shown.text && !shown.media)) empty.push(id);
          if (shown.standIn) standIns.push(id);
          if (shown.found && !shown.expected) missing.push(`${id} (${expectedText.get(id)})`);
        }

        // A page id that names no route: the tour says so and goes on.
        app.child.stdin.write('no-such-page\n');
        const complaint = await err.next('the complaint');
        assert(complaint.includes('"no-such-page"'), 'the unknown page id is named: ' + complaint);
        assert((await show(pages[pages.length - 1])).found, 'the tour goes on after an unknown id');

        assertEqual(standIns.join(', '), '', 'routes showing a stand-in');
        assertEqual(empty.join(', '), '', 'routes whose page is empty');
        assertEqual(missing.join(', '), '', 'routes whose page lacks its expected text');
        assertEqual(failed.join('\n'), '', 'failed requests');
      }, { binary: tour, stdin: true, beforeOpen: watchRequests });
    },
  },
  {
    name: 'a page of each route family in the light and the dark mode',
    run: async () => {
      const listed = execFileSync(routeTourPath(), ['--pages'], { encoding: 'utf8' }).split('\n').filter(Boolean);
      const expectedText = new Map(listed.map((line) => [line.split('\t')[0], line.split('\t')[1] ?? '']));
      // An id the tour does not know gives no "shown" line, and the wait for it fails.
      await withApp(async (page, app) => {
        const out = lines(app.child.stdout);
        await page.getByRole('dialog').waitFor();
        await page.keyboard.press('Escape');
        await page.getByRole('dialog').waitFor({ state: 'detached' });
        for (const mode of ['light', 'dark']) {
          if (mode === 'dark') {
            await backToRoot(page);
            await page.getByRole('tab', { name: 'Nastavení' }).click();
            await choice(page, 'Tmavý').click();
            await drawnIn(page, 'dark');
            assertEqual(await choice(page, 'Tmavý').getAttribute('aria-checked'), 'true', 'the dark mode is chosen');
            await page.getByRole('tab', { name: 'Předměty' }).click();
          }
          for (const id of familyPages) {
            await showInTour(page, app, out, id);
            await animationsEnded(page);
            const shown = await topPage(page, expectedText.get(id));
            assert(shown.found && (shown.text || shown.media), `${id} (${mode}) shows a page with content`);
            assert(shown.expected, `${id} (${mode}) shows "${expectedText.get(id)}"`);
            assert(!shown.standIn, `${id} (${mode}) shows its real screen`);
            const file = path.join(artifacts, `routes-${id}-${mode}.png`);
            await page.screenshot({ path: file });
            assert(statSync(file).size > 15000, 'screenshot has content: ' + file);
          }
        }
      }, { binary: routeTourPath(), stdin: true });
    },
  },
];
