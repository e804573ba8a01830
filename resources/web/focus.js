// Where the focus goes as the page changes: to an element the program marks (data-focus),
// into a pushed page and back to its opener, and to a neighbour when a morph took the focused
// element out. The page never leaves the focus on the document while a place for it remains.
import { lastAnswered } from './connection.js';
import { root } from './root.js';

// Elements that became marked for the focus in the update being applied.
let pendingFocus = [];
// The learner's last move of the focus into or out of a field, as a message sequence. An
// update that has not yet answered it shows the program's older idea of the focus, which
// would pull the focus back to the field the learner just left (and the next typing with it).
let lastFocusMove = 0;

export function queueFocus(el) {
  pendingFocus.push(el);
}

export function noteFocusMove(sequence) {
  lastFocusMove = sequence;
}

// Focuses what the update marked, unless the learner has moved the focus since.
export function focusQueued() {
  if (lastAnswered() >= lastFocusMove)
    for (const el of pendingFocus) if (el.isConnected && document.activeElement !== el) el.focus({ preventScroll: true });
  pendingFocus = [];
}

// A pushed page takes the focus on its back button (else its title); popping it gives the
// focus back to what pushed it. Kept per navigation stack, by element id: what had the focus
// before each push, and the depth last seen.
let focusedBefore = '';
const stacks = new Map();

export function syncPageFocus() {
  const navs = [...root.querySelectorAll('.nav[data-depth]')].filter((nav) => !nav.closest('[inert]'));
  for (const id of stacks.keys()) if (!document.getElementById(id)) stacks.delete(id);
  const nav = navs[navs.length - 1];
  if (!nav) return;
  const depth = Number(nav.dataset.depth);
  const seen = stacks.get(nav.id);
  stacks.set(nav.id, { depth, openers: seen ? seen.openers : [] });
  // A stack seen for the first time (a tab or sheet just shown) keeps the focus where it is.
  if (!seen || depth === seen.depth) return;
  const own = (selector) => [...nav.querySelectorAll(selector)].find((el) => el.closest('.nav') === nav);
  if (depth > seen.depth) {
    seen.openers.length = seen.depth;
    seen.openers.push(focusedBefore);
    const target = own('.nb-back') || own('.nb-title');
    if (target) target.focus({ preventScroll: true });
  } else {
    const openerId = seen.openers[depth];
    seen.openers.length = depth;
    const opener = openerId && document.getElementById(openerId);
    // Without its opener (the page was pushed from elsewhere) the focus stays in the stack's
    // frame rather than falling to the document.
    const target = opener && nav.contains(opener) ? opener : own('.nb-back') || own('.nb-title') || root.querySelector('[role="tab"][aria-selected="true"]');
    if (target) target.focus({ preventScroll: true });
    // The page's scroll offset came back with it; the opener is in sight all the same.
    if (target === opener) opener.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }
}

// The focus never falls to the document while its place is still there: morphdom moves an
// element by taking it out and putting it back (a step's "Next" once "Back" appears before
// it), which blurs it, and a focused control that left has neighbours. The trail holds the ids
// from the focused element up to its dialog or page, taken before each update.
let focusTrail = [];
// The stops of the Tab key: not an item of a tab list or radio group other than its one stop.
export const FOCUSABLE = 'button:not([disabled]):not([tabindex="-1"]), input:not([disabled]):not([tabindex="-1"]), textarea:not([disabled]), [href], [tabindex="0"]';

// Where the focus was before an update: the element, and the trail to its dialog or page.
export function noteFocusBeforeUpdate() {
  focusedBefore = document.activeElement && document.activeElement !== document.body ? document.activeElement.id : '';
  focusTrail = trailOf(document.activeElement);
}

function trailOf(el) {
  const trail = [];
  for (let at = el; at && at !== root && at !== document.body; at = at.parentElement) {
    if (at.id) trail.push(at.id);
    if (at.matches('[role="dialog"], [role="alertdialog"], .page, .tabc')) break;
  }
  return trail;
}

export function keepFocus() {
  const active = document.activeElement;
  if (active && active !== document.body) return;
  for (const [i, id] of focusTrail.entries()) {
    const el = document.getElementById(id);
    if (!el || el.closest('[inert]')) continue;
    const target = i === 0 ? el : el.querySelector(FOCUSABLE);
    if (!target) continue;
    target.focus({ preventScroll: true });
    if (document.activeElement === target) return;
  }
}

