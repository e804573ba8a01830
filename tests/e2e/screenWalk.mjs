// The screen walk: shows every screen the route tour reaches (each route case, the four tabs'
// roots, the root sheets) in the real program, at a phone and a desktop width, and runs a list
// of checks on each. A check is `(page, screen) => Promise<string[]>`, the problems it found;
// the walk names the screen, the width, the mode and the language with each. Any other check
// (accessibility, say) plugs into the same walk through `checks`.
import { execFileSync } from 'node:child_process';
import { openApp, routeTourPath } from './harness.mjs';

export const phone = { width: 390, height: 844 };
export const desktop = { width: 1280, height: 800 };

// Every screen of the tour, as the lines the tour program takes: the tabs' roots, the root
// sheets and a page id of every route case.
export function tourScreens() {
  const pages = execFileSync(routeTourPath(), ['--pages'], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => line.split('\t')[0]);
  const tabs = ['tab practice', 'tab progress', 'tab search', 'tab settings'];
  const sheets = ['sheet streak', 'sheet leaderboard', 'sheet quillai', 'sheet quillai-context', 'sheet school', 'sheet tutorial', 'sheet video'];
  return [...tabs, ...sheets, ...pages];
}

// The `part`-th of `parts` even shares of a list, so that the walk spreads over test files.
export function share(list, part, parts) {
  return list.filter((_, i) => i % parts === part);
}

// Resolves once the page has drawn its last update and nothing moves: every message the page
// sent (a size it measured after a resize, say) answered, no change to the page for a few
// frames, no animation or transition that ends running, the fonts loaded. A screen that never
// comes to rest (a clock that ticks) is checked after `patience` milliseconds; the answer says
// whether it came to rest.
let restCalls = 0;
async function rest(page, patience = 4000) {
  return page
    .waitForFunction(
      (call) => {
        const state = (window.__qbWalk ||= (() => {
          const s = { changed: performance.now() };
          new MutationObserver(() => (s.changed = performance.now())).observe(document.getElementById('qb-root'), {
            subtree: true,
            childList: true,
            attributes: true,
            characterData: true,
          });
          return s;
        })());
        const moving = document
          .getAnimations()
          .some((a) => a.playState === 'running' && a.effect && a.effect.getComputedTiming().endTime !== Infinity);
        // Measurements go out on the frames after a resize: two frames pass first.
        if (state.call !== call) Object.assign(state, { call, frames: 0 });
        state.frames++;
        if (moving || document.fonts.status !== 'loaded' || window.qbPage.unanswered() > 0)
          state.changed = performance.now();
        return state.frames > 2 && performance.now() - state.changed > 120;
      },
      ++restCalls,
      { polling: 'raf', timeout: patience },
    )
    .then(
      () => true,
      (error) => {
        if (error.name === 'TimeoutError') return false;
        throw error;
      },
    );
}

// Starts the tour program and a page on it, past the first start's app tour.
export async function openTour({ viewport = phone, lang = 'cs' } = {}) {
  const { app, page, errors, close } = await openApp({ binary: routeTourPath(), stdin: true, viewport });
  const pending = [];
  let buffered = '';
  app.child.stdout.setEncoding('utf8');
  app.child.stdout.on('data', (chunk) => {
    buffered += chunk;
    for (let end = buffered.indexOf('\n'); end >= 0; end = buffered.indexOf('\n')) {
      const line = buffered.slice(0, end);
      buffered = buffered.slice(end + 1);
      if (line.startsWith('shown ') && pending.length) pending.shift()(line);
    }
  });
  await page.getByRole('dialog').waitFor();
  await page.keyboard.press('Escape');
  await page.getByRole('dialog').waitFor({ state: 'detached' });

  // Sends one tour line and waits until the window has drawn it.
  async function show(line) {
    const answered = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('the tour did not show ' + line)), 15000);
      pending.push((shownLine) => {
        clearTimeout(timer);
        resolve(shownLine);
      });
    });
    app.child.stdin.write(line + '\n');
    const step = (await answered).split(' ').pop();
    await page.waitForFunction(
      (n) => document.querySelector('[data-testid="tour-step"]')?.textContent === 'step ' + n,
      step,
    );
    return rest(page);
  }
  if (lang !== 'cs') await show('lang ' + lang);

  return {
    app,
    page,
    errors,
    show,
    async resize(size) {
      await page.setViewportSize(size);
      return rest(page);
    },
    close,
  };
}

// Walks `screens` (tour lines): each is shown at both sizes (in turn, so the window is resized
// once a screen) and checked; screens at an even place in `screens` in the light mode, the
// others in the dark (the light ones first, so the mode changes once). Returns the problems,
// each naming its screen.
export async function walkScreens(screens, { checks, lang = 'cs', sizes = [phone, desktop] } = {}) {
  const tour = await openTour({ viewport: sizes[0], lang });
  const problems = [];
  const restless = [];
  try {
    const modes = screens.map((_, i) => (i % 2 === 0 ? 'light' : 'dark'));
    const order = [...screens.keys()].sort((a, b) => modes[a].localeCompare(modes[b]) * -1 || a - b);
    let mode = '';
    let sizeOrder = sizes;
    for (const i of order) {
      if (modes[i] !== mode) {
        mode = modes[i];
        await tour.show('mode ' + mode);
      }
      const screen = screens[i];
      if (!(await tour.show(screen))) restless.push(screen);
      for (const [k, size] of sizeOrder.entries()) {
        if (k > 0 && !(await tour.resize(size))) restless.push(`${screen} at ${size.width}`);
        for (const check of checks) {
          for (const problem of await check(tour.page, screen))
            problems.push(`${screen} (${size.width} wide, ${mode}, ${lang}): ${problem}`);
        }
      }
      sizeOrder = [...sizeOrder].reverse();
      // A sheet closes before the next screen, so the next one starts from the window.
      if (screen.startsWith('sheet ')) await tour.show('sheet none');
    }
    problems.push(...tour.errors.map((e) => `page error: ${e}`));
  } finally {
    await tour.close();
  }
  return { problems, restless };
}
