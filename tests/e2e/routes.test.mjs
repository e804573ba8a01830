// Every route case through the real program: a test program (tests/route_tour) runs it over the
// shipped content and shows the route of each page id written to its standard input. Each page
// must come up without a page error, a failed request or an empty page; the routes whose
// screens have not landed yet show the stand-in, and the test says how many.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { startApp, programPath, collectPageErrors, launchBrowser, assert, assertEqual } from './harness.mjs';

function routeTourPath() {
  if (process.env.QUILLBROOK_ROUTE_TOUR) return process.env.QUILLBROOK_ROUTE_TOUR;
  const build = path.resolve(path.dirname(programPath()), '..', '..');
  return path.join(build, 'tests', 'route_tour', 'quillbrook-route-tour');
}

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

// What the practice tab's top page shows.
async function topPage(page) {
  return page.evaluate(() => {
    const shown = document.querySelector('.tabc .nav > .page');
    if (!shown) return { found: false };
    return {
      found: true,
      text: shown.innerText.trim().length > 0,
      media: shown.querySelector('svg, img, canvas, input, textarea, .img') !== null,
      standIn: shown.querySelector('[data-testid="stand-in"]') !== null,
    };
  });
}

export const tests = [
  {
    name: 'every route case opens its page without errors',
    run: async () => {
      const tour = routeTourPath();
      const pages = execFileSync(tour, ['--pages'], { encoding: 'utf8' }).split('\n').filter(Boolean);
      assert(pages.length > 0, 'the tour names page ids');
      assertEqual(new Set(pages).size, pages.length, 'one page id per route case');

      const app = await startApp(tour, { stdin: true });
      const out = lines(app.child.stdout);
      const err = lines(app.child.stderr);
      const browser = await launchBrowser();
      try {
        const context = await browser.newContext({ viewport: { width: 430, height: 900 } });
        const page = await context.newPage();
        const errors = collectPageErrors(page);
        const failed = [];
        page.on('requestfailed', (request) => failed.push(`${request.url()}: ${request.failure()?.errorText}`));
        page.on('response', (response) => {
          if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`);
        });
        await page.goto(app.url);
        // The first start opens the app tour; it covers the pages, so it goes first.
        await page.getByRole('dialog').waitFor();
        await page.keyboard.press('Escape');
        await page.getByRole('dialog').waitFor({ state: 'detached' });

        const show = async (id) => {
          app.child.stdin.write(id + '\n');
          const [word, shownId, step] = (await out.next(id)).split(' ');
          assertEqual(`${word} ${shownId}`, `shown ${id}`, 'the tour shows the page id it was given');
          await page.waitForFunction(
            (n) => document.querySelector('[data-testid="tour-step"]')?.textContent === 'step ' + n,
            step,
          );
          return topPage(page);
        };

        const empty = [];
        const standIns = [];
        for (const id of pages) {
          const shown = await show(id);
          if (!shown.found || (!shown.text && !shown.media)) empty.push(id);
          if (shown.standIn) standIns.push(id);
        }

        // A page id that names no route: the tour says so and goes on.
        app.child.stdin.write('no-such-page\n');
        const complaint = await err.next('the complaint');
        assert(complaint.includes('"no-such-page"'), 'the unknown page id is named: ' + complaint);
        assert((await show(pages[pages.length - 1])).found, 'the tour goes on after an unknown id');

        console.log(`      ${standIns.length} of ${pages.length} route cases still show the stand-in`);
        assertEqual(empty.join(', '), '', 'routes whose page is empty');
        assertEqual(failed.join('\n'), '', 'failed requests');
        assertEqual(errors.join('\n'), '', 'errors on the page');
      } finally {
        await browser.close();
        await app.stop();
      }
    },
  },
];
