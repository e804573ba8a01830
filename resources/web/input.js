// What the learner does, reported to the program: taps and selections, typing, the focus
// entering and leaving fields, a slider held, and keys.
import { send } from './connection.js';
import { takeSuppressedClick } from './drags.js';
import { noteEdit, textMessage } from './fields.js';
import { noteFocusMove } from './focus.js';
import { noteTap } from './paints.js';
import { forgetPress, notePressSent, takePress } from './presses.js';

const ignoredKeys = new Set(['Tab', 'Shift', 'Control', 'Alt', 'Meta', 'CapsLock']);

export function listenForInput() {
  document.addEventListener('click', (event) => {
    if (takeSuppressedClick()) {
      event.preventDefault();
      return;
    }
    const scrim = event.target.closest('[data-dismiss]');
    if (scrim) {
      if (takePress(scrim, event, [event.clientX, event.clientY])) notePressSent(send({ t: 'dismiss', id: scrim.dataset.dismiss }));
      return;
    }
    const el = event.target.closest('[data-t]');
    if (!el || el.closest('[inert]')) return;
    // The second press of a double tap or a double Enter: the first one has acted.
    if (!takePress(el, event, [event.clientX, event.clientY])) {
      event.preventDefault();
      return;
    }
    if (el.hasAttribute('data-i')) {
      notePressSent(send({ t: 'select', id: el.dataset.t, i: parseInt(el.dataset.i, 10) }));
      return;
    }
    const tap = { t: 'tap', id: el.dataset.t };
    // Reading the box forces layout: only views that use the tap's place ask for it.
    if (el.hasAttribute('data-at')) {
      const box = el.getBoundingClientRect();
      tap.x = event.clientX - box.left;
      tap.y = event.clientY - box.top;
    }
    const seq = send(tap);
    notePressSent(seq);
    noteTap(seq, event.timeStamp || performance.now());
  });

  document.addEventListener('input', (event) => {
    const el = event.target;
    if (!el.dataset || !el.dataset.in) return;
    if (el.type !== 'range') forgetPress();
    const message = el.type === 'range' ? { t: 'input', id: el.dataset.in, v: Number(el.value) } : textMessage(el);
    noteEdit(el.id, send(message));
  });

  document.addEventListener('focusin', (event) => {
    const el = event.target;
    if (el.dataset && el.dataset.in && el.type !== 'range') noteFocusMove(send({ t: 'focus', id: el.dataset.in, on: true }));
  });
  document.addEventListener('focusout', (event) => {
    const el = event.target;
    if (el.dataset && el.dataset.in && el.type !== 'range') noteFocusMove(send({ t: 'focus', id: el.dataset.in, on: false }));
  });

  document.addEventListener('pointerdown', (event) => {
    const range = event.target.closest && event.target.closest('input[type=range][data-in]');
    if (range) {
      send({ t: 'editing', id: range.dataset.in, on: true });
      range.addEventListener('change', () => send({ t: 'editing', id: range.dataset.in, on: false }), { once: true });
    }
  });

  document.addEventListener('keydown', (event) => {
    // A key that composes a character (an input method, a dead key) belongs to the field.
    if (event.isComposing) return;
    const field = event.target.closest && event.target.closest('input, textarea');
    if (field && event.key === 'Enter' && field.tagName === 'INPUT' && field.hasAttribute('data-submit')) {
      event.preventDefault();
      if (event.repeat || !takePress(field, event)) return;
      notePressSent(send({ t: 'submit', id: field.dataset.in }));
      return;
    }
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    if (field && event.key !== 'Escape' && !(modifiers & 14)) return;
    if (event.repeat || ignoredKeys.has(event.key)) return;
    if (event.key === 'Escape') event.preventDefault();
    // Escape in a text field closes a sheet but leaves the page and what was typed on it.
    const typing = !!field && field.type !== 'range';
    send({ t: 'key', k: event.key, m: modifiers, on: typing });
  });
}
