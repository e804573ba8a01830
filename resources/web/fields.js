// The learner's typing against the program's values: a field keeps what the learner typed
// while the program has not answered it, and shows the program's value once it has.
import { lastAnswered } from './connection.js';

// Edits sent for an input and not yet acknowledged keep the input's local value.
const lastEdit = new Map();
// The program's own text of each multi-line field the page has updated: the text node of a
// field keeps the learner's unanswered typing, not the program's value.
const programText = new WeakMap();

export function noteEdit(id, sequence) {
  lastEdit.set(id, sequence);
}

export function editUnanswered(id) {
  return (lastEdit.get(id) || 0) > lastAnswered();
}

export function noteProgramText(field, text) {
  programText.set(field, text);
}

// Once the program has answered the learner's last edit of a field, the field shows the
// program's value: one it emptied (a message sent) or set, even where no update touched the
// field because the program took the typing and the emptying in one turn.
export function settleFields() {
  for (const [id, sent] of lastEdit) {
    if (sent > lastAnswered()) continue;
    lastEdit.delete(id);
    const el = document.getElementById(id);
    if (!el || el.type === 'range') continue;
    const value = el.tagName === 'TEXTAREA' ? (programText.has(el) ? programText.get(el) : el.defaultValue) : el.getAttribute('value') || '';
    if (el.value !== value) el.value = value;
  }
}
