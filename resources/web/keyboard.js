// The keys the page handles itself: the arrows in a tab list and a radio group, adjustable
// views, pagers and boxes acting as buttons, and Tab kept inside an open dialog.
import { send } from './connection.js';
import { FOCUSABLE } from './focus.js';
import { root } from './root.js';

// A tab list and a radio group are one stop for the Tab key (accessibility.js); inside one, the
// arrow keys move to the next or previous item, going round, and Home and End to the ends; the
// item reached is focused and chosen, as a click chooses it.
const GROUPS = [
  ['[role="tab"]', '[role="tablist"]'],
  ['[role="radio"]', '[role="radiogroup"]'],
];

function moveInGroup(event) {
  if (event.altKey || event.ctrlKey || event.metaKey || !(event.target instanceof Element)) return;
  for (const [item, group] of GROUPS) {
    const current = event.target.closest(item);
    const list = current && current.closest(group);
    if (!list) continue;
    const items = [...list.querySelectorAll(item)].filter((el) => el === current || (!el.disabled && el.getAttribute('aria-disabled') !== 'true' && el.getClientRects().length > 0));
    const at = items.indexOf(current);
    const next = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const target = items[(next + items.length) % items.length];
    if (target === current) return;
    target.focus();
    target.click();
    return;
  }
}

export function listenForKeys() {
  document.addEventListener('keydown', moveInGroup, true);

  // A view the program made adjustable steps with the arrow keys and jumps with Home and End,
  // as a slider does; a focused pager turns its pages with the left and right arrows; a box
  // that acts as a button is pressed with Enter or Space.
  document.addEventListener(
    'keydown',
    (event) => {
      const el = event.target;
      if (!(el instanceof Element) || event.altKey || event.ctrlKey || event.metaKey) return;
      if (el.dataset.adj) {
        const min = Number(el.getAttribute('aria-valuemin'));
        const max = Number(el.getAttribute('aria-valuemax'));
        const now = Number(el.getAttribute('aria-valuenow'));
        const step = Number(el.dataset.step) || (max - min) / 20;
        const to = { ArrowRight: now + step, ArrowUp: now + step, ArrowLeft: now - step, ArrowDown: now - step, PageUp: now + step * 10, PageDown: now - step * 10, Home: min, End: max }[event.key];
        if (to === undefined) return;
        event.preventDefault();
        event.stopImmediatePropagation();
        const value = Math.min(max, Math.max(min, to));
        // Held down, the key steps on from the value just sent, before the program's update.
        el.setAttribute('aria-valuenow', String(value));
        send({ t: 'input', id: el.dataset.adj, v: value });
        return;
      }
      if (el.dataset.pager && (event.key === 'ArrowLeft' || event.key === 'ArrowRight')) {
        event.preventDefault();
        event.stopImmediatePropagation();
        const at = parseInt(el.dataset.page, 10) || 0;
        const to = Math.max(0, Math.min(el.children.length - 1, at + (event.key === 'ArrowRight' ? 1 : -1)));
        if (to !== at) send({ t: 'select', id: el.dataset.pager, i: to });
        return;
      }
      if ((event.key === 'Enter' || event.key === ' ') && el.matches('[role="button"][tabindex], [role="radio"][tabindex]') && el.tagName !== 'BUTTON') {
        event.preventDefault();
        event.stopImmediatePropagation();
        if (!event.repeat) el.click();
      }
    },
    true,
  );

  // Inside a sheet or dialog the Tab key goes round its controls: the page under it is inert,
  // so the focus would otherwise leave the page.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const dialogs = [...root.querySelectorAll('[role="dialog"], [role="alertdialog"]')].filter((d) => !d.closest('[inert]'));
    const dialog = dialogs[dialogs.length - 1];
    if (!dialog) return;
    const stops = [...dialog.querySelectorAll(FOCUSABLE)].filter((el) => !el.closest('[inert]') && el.getClientRects().length > 0);
    if (!stops.length) return;
    const first = stops[0];
    const last = stops[stops.length - 1];
    const inside = dialog.contains(document.activeElement);
    if (event.shiftKey ? !inside || document.activeElement === first : !inside || document.activeElement === last) {
      event.preventDefault();
      (event.shiftKey ? last : first).focus();
    }
  });
}
