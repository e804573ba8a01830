// One press, one action at a person's pace. The two presses of a double tap or a double Enter
// come 100–300 ms apart, long after the program answered the first, so the second one lands on
// whatever took the pressed control's place: a check that became "next", the next question's
// "next", the field emptied for the next card. A press within the double-press interval of the
// last one, at the same place, is the second half of that double press and is dropped. Presses
// at other places (letter keys, option chips, the markers of a stepper) keep every press, and
// so does the same place once the interval has passed.
//
// The place of a pointer's press is the pressed control's box (the tapped point, for a view that
// uses where it was tapped); the place of a key's press is the focus, which stays on the pressed
// control or passes to the one that takes its place. While the interval runs, the document says
// so (data-qb-held on the root element), and after a mouse's press a clear shield lies over the
// pressed place: a click there meets the shield, not what appeared under it. The browser tests
// wait for either, as they wait for any control to take clicks.
import { lastAnswered } from './connection.js';
import { FOCUSABLE } from './focus.js';
import { root } from './root.js';

// About a double click's interval on the common desktops.
export const DOUBLE_PRESS_MS = 400;
// A view that uses where it was tapped (a grid taking points) is pressed again at the same
// place only this close to the last point.
const SAME_POINT_PX = 12;
const HELD = 'data-qb-held';

// The last press that acted: when (the event's time), where (the box it had, or the point),
// what was pressed, whether by a key, whether the pressed control had the focus, and the
// sequence of the message it sent (0 until sent).
let last = null;

function area(a, b) {
  const w = Math.min(a.right, b.right) - Math.max(a.left, b.left);
  const h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
  return w > 0.5 && h > 0.5 ? w * h : 0;
}

function pointBox([x, y], reach) {
  return { left: x - reach, right: x + reach, top: y - reach, bottom: y + reach };
}

// A view that uses where it was tapped, and the scrim around a sheet, are pressed at a point;
// any other control over its whole box.
const pressedAtPoint = (el) => el.hasAttribute('data-at') || el.hasAttribute('data-dismiss');

// Whether `el`, pressed now (at `point`, by a pointer), is at the place of the last press: for a
// key, the control that had the focus or one over its place; for a pointer, a point in the
// last pressed box, or near the last point of a view pressed at a point.
function atLastPlace(el, byKey, point) {
  if (byKey || !point) return el === last.el || area(el.getBoundingClientRect(), last.box) > 0;
  if (pressedAtPoint(el) && el === last.el && last.point) return Math.hypot(point[0] - last.point[0], point[1] - last.point[1]) <= SAME_POINT_PX;
  const box = last.box;
  return point[0] >= box.left && point[0] < box.right && point[1] >= box.top && point[1] < box.bottom;
}

// Whether a press of `el` acts: false for the second half of a double press. `event` is the
// press's click or key event; `point`, for a pointer's press, where it was in the window. A press
// that acts becomes the last press.
export function takePress(el, event, point = null) {
  const at = event.timeStamp || performance.now();
  // A click the keyboard made (Enter or Space on a button) has no pointer and no click count.
  const byKey = event.type === 'keydown' || (event.type === 'click' && event.detail === 0);
  if (last && at - last.at < DOUBLE_PRESS_MS && at >= last.at && atLastPlace(el, byKey, byKey ? null : point)) return false;
  release();
  const atPoint = !byKey && point && pressedAtPoint(el);
  last = {
    at,
    el,
    point: atPoint ? point : null,
    box: atPoint ? pointBox(point, SAME_POINT_PX) : el.getBoundingClientRect(),
    focused: document.activeElement === el,
    sequence: 0,
    followed: false,
  };
  // A view that takes presses at other points keeps taking them.
  hold(event.pointerType === 'mouse' && !el.hasAttribute('data-at'));
  return true;
}

// The message the last press sent, for knowing which update answers it.
export function notePressSent(sequence) {
  if (last && !last.sequence) last.sequence = sequence;
}

// Typing between two presses makes the second one a press of its own.
export function forgetPress() {
  release();
  last = null;
}

let shield = null;
let releaseTimer = 0;

// Holds the last press's place until its interval has passed; `shielded` lays the shield over it.
function hold(shielded) {
  document.documentElement.setAttribute(HELD, '');
  if (shielded) {
    const box = last.box;
    shield = document.createElement('div');
    shield.setAttribute('aria-hidden', 'true');
    Object.assign(shield.style, {
      position: 'fixed',
      left: box.left + 'px',
      top: box.top + 'px',
      width: box.right - box.left + 'px',
      height: box.bottom - box.top + 'px',
      zIndex: '2147483647',
    });
    // A press on the shield leaves the focus where the first press put it; a wheel turned over
    // it scrolls what lies beneath from its next step.
    shield.addEventListener('mousedown', (event) => event.preventDefault());
    shield.addEventListener('wheel', () => shield && (shield.style.pointerEvents = 'none'), { passive: true });
    document.body.append(shield);
  }
  clearTimeout(releaseTimer);
  releaseTimer = setTimeout(release, Math.max(0, last.at + DOUBLE_PRESS_MS - performance.now()));
}

function release() {
  clearTimeout(releaseTimer);
  document.documentElement.removeAttribute(HELD);
  if (shield) shield.remove();
  shield = null;
}

function coverage(el, box, whole) {
  return area(el.getBoundingClientRect(), box) / whole;
}

// When the answer to a press puts another control in the pressed one's place (a back button
// that appears where "next" stood, the next word chip sliding into a taken one's place), the
// focus goes to the control that now holds most of that place, not to its neighbour; unless the
// program or the learner has put the focus elsewhere, or the pressed control moved on whole and
// keeps it.
function followPlace() {
  if (!last || last.followed || !last.focused || !last.sequence || lastAnswered() < last.sequence) return;
  last.followed = true;
  const box = last.box;
  const whole = Math.max(1, (box.right - box.left) * (box.bottom - box.top));
  const active = document.activeElement;
  const fell = !active || active === document.body;
  if (!fell && active !== last.el) return;
  let own = 0;
  if (!fell) {
    own = coverage(active, box, whole);
    if (own >= 0.5 || area(active.getBoundingClientRect(), box) === 0) return;
  }
  let best = null;
  let most = own;
  for (const el of root.querySelectorAll(FOCUSABLE)) {
    if (el === active || el.closest('[inert], [aria-hidden="true"]') || !el.getClientRects().length) continue;
    const share = coverage(el, box, whole);
    if (share > most) {
      most = share;
      best = el;
    }
  }
  if (best) best.focus({ preventScroll: true });
}

// After each update: the focus follows the pressed place.
export function followPresses() {
  followPlace();
}
