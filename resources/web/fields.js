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

// The program's text of a field as the page last had it from the program.
function programValue(el) {
  if (el.tagName !== 'TEXTAREA') return el.getAttribute('value') || '';
  return programText.has(el) ? programText.get(el) : el.defaultValue;
}

// What the program will hold of each editor once it has taken the edits sent so far.
const sentText = new WeakMap();

// The message that tells the program what the learner typed in a text field. An editor (a
// multi-line field of any length) sends only what changed, in UTF-16 units: `del` units from
// `at` replaced by `v`, in the text of `n` units the program holds, so a long program costs
// nothing per key. Other fields send their whole text.
export function textMessage(el) {
  const id = el.dataset.in;
  const text = el.value;
  if (el.tagName !== 'TEXTAREA' || !el.classList.contains('ml') || el.classList.contains('grow')) return { t: 'input', id, v: text };
  const base = editUnanswered(el.id) && sentText.has(el) ? sentText.get(el) : programValue(el);
  sentText.set(el, text);
  const shorter = Math.min(base.length, text.length);
  let start = 0;
  while (start < shorter && base.charCodeAt(start) === text.charCodeAt(start)) start++;
  // A character of two units is never cut in half.
  if (start > 0 && isHighSurrogate(base.charCodeAt(start - 1))) start--;
  let end = 0;
  while (end < shorter - start && base.charCodeAt(base.length - 1 - end) === text.charCodeAt(text.length - 1 - end)) end++;
  if (end > 0 && isLowSurrogate(base.charCodeAt(base.length - end))) end--;
  return { t: 'edit', id, at: start, del: base.length - start - end, v: text.slice(start, text.length - end), n: base.length };
}

const isHighSurrogate = (unit) => unit >= 0xd800 && unit <= 0xdbff;
const isLowSurrogate = (unit) => unit >= 0xdc00 && unit <= 0xdfff;

// Once the program has answered the learner's last edit of a field, the field shows the
// program's value: one it emptied (a message sent) or set, even where no update touched the
// field because the program took the typing and the emptying in one turn.
export function settleFields() {
  for (const [id, sent] of lastEdit) {
    if (sent > lastAnswered()) continue;
    lastEdit.delete(id);
    const el = document.getElementById(id);
    if (!el || el.type === 'range') continue;
    const value = programValue(el);
    if (el.value !== value) el.value = value;
  }
}
