// The browser's Back takes the program's steps back: the page keeps the browser's history
// entries in step with the program's depth and turns a Back into the program's own.
import { lastAnswered, send } from './connection.js';

// One entry per step Back can take in the program (its pages, and each sheet or dialog with
// the pages inside it): history.state.qb is the step. Below them lies a guard entry (qb -1):
// a Back that reaches it, at a root or before a page just asked for has arrived, goes to the
// program like any other and the root's entry comes back, so Back never leaves the window.
let historyDepth = 0;
// The depth the program last reported, and the sequence of the last Back sent to it.
let programDepth = 0;
let lastBack = 0;
// A history.go() of the page's own is on its way.
let traversing = false;

function entryDepth(state) {
  return state && Number.isInteger(state.qb) ? state.qb : null;
}

function syncHistory() {
  if (traversing) return;
  if (programDepth > historyDepth) {
    for (let d = historyDepth + 1; d <= programDepth; d++) history.pushState({ qb: d }, '');
    historyDepth = programDepth;
  } else if (programDepth < historyDepth) {
    traversing = true;
    history.go(programDepth - historyDepth);
  }
}

// Lays the guard entry and the root's entry under the page, then follows Back.
export function startHistory() {
  const startDepth = entryDepth(history.state);
  if (startDepth === null) history.replaceState({ qb: -1 }, '');
  // A reload keeps the entries it had.
  if (startDepth !== null && startDepth >= 0) historyDepth = startDepth;
  else history.pushState({ qb: 0 }, '');
  window.addEventListener('popstate', onPopState);
}

// The depth an update reports.
export function followProgramDepth(depth) {
  // A depth from an update sent before the program had taken the last Back is already past.
  if (lastAnswered() < lastBack) return;
  programDepth = depth;
  syncHistory();
}

function onPopState(event) {
  const at = entryDepth(event.state);
  if (at === null) return;
  if (traversing) {
    traversing = false;
    historyDepth = at;
    syncHistory();
    return;
  }
  if (at < historyDepth) {
    for (let step = at; step < historyDepth; step++) lastBack = send({ t: 'back' });
    historyDepth = at;
    if (at < 0) {
      history.pushState({ qb: 0 }, '');
      historyDepth = 0;
    }
  } else if (at > historyDepth) {
    // Forward has nothing to go to: the program owns the path.
    traversing = true;
    history.go(historyDepth - at);
  }
}
