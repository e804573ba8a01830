// Applying the program's updates to the page: a whole new page (reset) or changed elements
// (ops), morphed in place with morphdom so that focus, caret and scroll survive, or children
// inserted, removed and moved by identity; elements the program took out played out of the
// page by their exit animation.
import { acknowledge, send } from './connection.js';
import { editUnanswered, noteProgramText } from './fields.js';
import { noteFocusBeforeUpdate, queueFocus } from './focus.js';
import { keepsRolling, noteNumberChange } from './numbers.js';
import { keepScrolled, noteOffsets, noteScrolled } from './offsets.js';
import { root } from './root.js';

// Elements whose later changes animate with a CSS transition: inside a running animation,
// toggles and sheets.
const TRANSITIONING = '[style*="--qb-tr"], .tog, .sheet';
let insertedTransition = false;
function mustTransition(node) {
  if (node.matches(TRANSITIONING) || node.querySelector(TRANSITIONING)) return true;
  const parent = node.parentElement;
  return !!parent && !!parent.closest('[style*="--qb-tr"]');
}

let morphingAttributes = false;

const morphOptions = {
  onBeforeElUpdated(from, to) {
    if (from.classList && from.classList.contains('qb-exiting')) return false;
    if (from.tagName === 'TEXTAREA' && !morphingAttributes) noteProgramText(from, to.value);
    if (from === document.activeElement && (from.tagName === 'INPUT' || from.tagName === 'TEXTAREA')) {
      if (editUnanswered(from.id)) to.value = from.value;
    }
    if (!from.hasAttribute('data-focus') && to.hasAttribute('data-focus')) queueFocus(from);
    noteNumberChange(from, to);
    return true;
  },
  onBeforeElChildrenUpdated(from, to) {
    return !keepsRolling(from, to);
  },
  onNodeAdded(node) {
    if (node.nodeType === 1) {
      if (!insertedTransition && mustTransition(node)) insertedTransition = true;
      if (node.hasAttribute('data-focus')) queueFocus(node);
      node.querySelectorAll && node.querySelectorAll('[data-focus]').forEach((n) => queueFocus(n));
    }
    return node;
  },
  onBeforeNodeDiscarded(node) {
    if (node.nodeType !== 1) return true;
    if (node.classList.contains('qb-exiting')) return false;
    noteOffsets(node);
    if (node.dataset && node.dataset.qbExit) {
      startExit(node);
      return false;
    }
    return true;
  },
};

const attributeOptions = Object.assign({}, morphOptions, {
  onBeforeElChildrenUpdated(from, to) {
    // Skipping the children skips morphdom's own copy of an input's value too, so a field the
    // learner has typed in would keep its text over the program's (a question sent, a field
    // emptied): copy it here, as morphdom does for a whole element.
    if (from.tagName === 'INPUT' && from.value !== to.value) from.value = to.value;
    return false;
  },
});

function startExit(node) {
  node.classList.add('qb-exiting');
  node.setAttribute('inert', '');
  const done = () => node.remove();
  node.addEventListener('animationend', done, { once: true });
  setTimeout(done, 2000);
}

function markExits(exits) {
  for (const [id, opacity, scale, x, y, ax, ay, timing] of exits || []) {
    const el = document.getElementById(id);
    if (!el) continue;
    el.dataset.qbExit = '1';
    el.style.setProperty('--qb-oo', opacity);
    el.style.setProperty('--qb-os', scale);
    el.style.setProperty('--qb-ox', x + '%');
    el.style.setProperty('--qb-oy', y + '%');
    el.style.setProperty('--qb-oa', ax + '% ' + ay + '%');
    el.style.setProperty('--qb-out', timing);
  }
}

function elementFromTag(tag) {
  const template = document.createElement('template');
  const name = /^<([a-z]+)/.exec(tag);
  template.innerHTML = tag + (name && name[1] !== 'input' ? '</' + name[1] + '>' : '');
  return template.content.firstElementChild;
}

// The element as the program last sent its start tag, with new content: a fresh copy (a
// multi-line field's clone would keep its typed value), parsed in its own namespace.
function withContent(el, html) {
  const copy = document.createElementNS(el.namespaceURI, el.localName);
  for (const attribute of el.attributes) copy.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
  copy.innerHTML = html;
  return copy;
}

// The parent's child of that id; not one already leaving by its exit animation, which may share
// the id of a child that came back.
function childOf(parent, id) {
  const el = document.getElementById(id);
  if (el && el.parentElement === parent && !el.classList.contains('qb-exiting')) return el;
  for (const child of parent.children) if (child.id === id && !child.classList.contains('qb-exiting')) return child;
  return null;
}

// A child's markup parsed where it goes: inside an SVG drawing in its namespace.
function elementFromMarkup(parent, html) {
  const holder = parent.namespaceURI === 'http://www.w3.org/1999/xhtml' ? document.createElement('template') : document.createElementNS(parent.namespaceURI, parent.localName);
  holder.innerHTML = html;
  return (holder.content || holder).firstElementChild;
}

// Removes, inserts or moves one child of `parent`, as morphdom would have in a whole morph:
// a removed child plays its exit animation, an inserted one takes the focus it is marked for,
// a moved one keeps its focus, its scroll offsets and the state the page keeps in it.
function applyChildOp(parent, kind, arg, beforeId) {
  const next = beforeId === undefined ? null : childOf(parent, beforeId);
  if (beforeId !== undefined && !next) return false;
  if (kind === 3) {
    const child = childOf(parent, arg);
    if (!child) return false;
    noteOffsets(child);
    if (child.dataset.qbExit) startExit(child);
    else child.remove();
  } else if (kind === 4) {
    const child = elementFromMarkup(parent, arg);
    if (!child) return false;
    parent.insertBefore(child, next);
    morphOptions.onNodeAdded(child);
  } else {
    const child = childOf(parent, arg);
    if (!child) return false;
    noteScrolled(child);
    const focused = child.contains(document.activeElement) ? document.activeElement : null;
    // A state-preserving move where the browser has one; else the focus is given back.
    if (parent.moveBefore) parent.moveBefore(child, next);
    else parent.insertBefore(child, next);
    if (focused && document.activeElement !== focused) focused.focus({ preventScroll: true });
    keepScrolled();
  }
  return true;
}

// The screen that came with the page (painted before this script ran) turns into the window:
// it was inert until the socket's first screen, which morphs it in place, and what it holds
// counts as just inserted (the focus it marks, the transitions it starts), as when the first
// screen comes only over the socket.
function takeServedScreen() {
  root.removeAttribute('data-served');
  root.removeAttribute('inert');
  for (const child of root.children) morphOptions.onNodeAdded(child);
}

// Morphs the page to the update's markup. False when the update names an element the page does
// not have: the page has asked the program for a whole page again and the rest waits for it.
export function applyUpdate(update) {
  noteFocusBeforeUpdate();
  if (typeof update.ack === 'number') acknowledge(update.ack);
  if (update.tr) root.style.setProperty('--qb-tr', update.tr);
  else root.style.removeProperty('--qb-tr');
  markExits(update.exits);
  if (typeof update.reset === 'string') {
    if (root.hasAttribute('data-served')) takeServedScreen();
    noteScrolled(root);
    morphdom(root, '<div id="qb-root">' + update.reset + '</div>', Object.assign({}, morphOptions, { childrenOnly: true }));
    keepScrolled();
  }
  for (const [kind, id, html, before] of update.ops || []) {
    const el = document.getElementById(id);
    if (!el) {
      send({ t: 'resync' });
      return false;
    }
    if (kind >= 3) {
      if (!applyChildOp(el, kind, html, before)) {
        send({ t: 'resync' });
        return false;
      }
    } else if (kind === 0) {
      noteScrolled(el);
      morphdom(el, html, morphOptions);
      keepScrolled();
    } else if (kind === 2) {
      noteScrolled(el);
      morphdom(el, withContent(el, html), morphOptions);
      keepScrolled();
    } else {
      const replacement = elementFromTag(html);
      morphingAttributes = true;
      if (replacement) morphdom(el, replacement, attributeOptions);
      morphingAttributes = false;
    }
  }
  // Let the browser take the new style before the next update, so a change that follows an
  // insertion transitions instead of jumping. Forcing layout costs a frame's work, so only
  // for an inserted element that transitions.
  if (insertedTransition) {
    insertedTransition = false;
    void root.offsetWidth;
  }
  return true;
}
