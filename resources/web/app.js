// The page side of the Quillbrook window. It holds no state of the app: it shows the markup the
// program sends, morphs it in place when updates arrive (so focus, caret and scroll survive),
// and reports what the learner does. Every element id and target comes from the program.
'use strict';

(() => {
  const root = document.getElementById('qb-root');
  let socket = null;
  let sequence = 0;
  let acknowledged = 0;
  let retry = 250;

  // Edits sent for an input and not yet acknowledged keep the input's local value.
  const lastEdit = new Map();
  // Tap to paint, in milliseconds, kept only for the page benchmark, which asks for it by
  // setting window.__qbPaint to a list before this script runs.
  const tapStarts = new Map();
  const paints = Array.isArray(window.__qbPaint) ? window.__qbPaint : null;
  let pendingFocus = [];
  // The learner's last move of the focus into or out of a field, as a message sequence. An
  // update that has not yet answered it shows the program's older idea of the focus, which
  // would pull the focus back to the field the learner just left (and the next typing with it).
  let lastFocusMove = 0;

  function send(message) {
    message.s = ++sequence;
    // The program drops a control's second activation sent before its first was answered here.
    message.a = acknowledged;
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
    return message.s;
  }

  // The page's other scripts (media.js) send through the same socket and follow every update;
  // `unanswered` counts the messages the program has not yet answered (a test waits for none).
  const updateFollowers = [];
  window.qbPage = Object.freeze({
    send,
    afterUpdate: (follower) => updateFollowers.push(follower),
    unanswered: () => sequence - acknowledged,
  });

  // ---- Applying updates --------------------------------------------------------------------

  // Elements whose later changes animate with a CSS transition: inside a running animation,
  // toggles and sheets.
  const TRANSITIONING = '[style*="--qb-tr"], .tog, .sheet';
  let insertedTransition = false;
  function mustTransition(node) {
    if (node.matches(TRANSITIONING) || node.querySelector(TRANSITIONING)) return true;
    const parent = node.parentElement;
    return !!parent && !!parent.closest('[style*="--qb-tr"]');
  }

  // The program's own text of each multi-line field the page has updated: the text node of a
  // field keeps the learner's unanswered typing, not the program's value.
  const programText = new WeakMap();
  let morphingAttributes = false;

  const morphOptions = {
    onBeforeElUpdated(from, to) {
      if (from.classList && from.classList.contains('qb-exiting')) return false;
      if (from.tagName === 'TEXTAREA' && !morphingAttributes) programText.set(from, to.value);
      if (from === document.activeElement && (from.tagName === 'INPUT' || from.tagName === 'TEXTAREA')) {
        const sent = lastEdit.get(from.id) || 0;
        if (sent > acknowledged) to.value = from.value;
      }
      if (!from.hasAttribute('data-focus') && to.hasAttribute('data-focus')) pendingFocus.push(from);
      noteNumberChange(from, to);
      return true;
    },
    onBeforeElChildrenUpdated(from, to) {
      return !keepsRolling(from, to);
    },
    onNodeAdded(node) {
      if (node.nodeType === 1) {
        if (!insertedTransition && mustTransition(node)) insertedTransition = true;
        if (node.hasAttribute('data-focus')) pendingFocus.push(node);
        node.querySelectorAll && node.querySelectorAll('[data-focus]').forEach((n) => pendingFocus.push(n));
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

  // The element as the program last sent its start tag, with new content: a fresh copy (a
  // multi-line field's clone would keep its typed value), parsed in its own namespace.
  function withContent(el, html) {
    const copy = document.createElementNS(el.namespaceURI, el.localName);
    for (const attribute of el.attributes) copy.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
    copy.innerHTML = html;
    return copy;
  }

  function elementFromTag(tag) {
    const template = document.createElement('template');
    const name = /^<([a-z]+)/.exec(tag);
    template.innerHTML = tag + (name && name[1] !== 'input' ? '</' + name[1] + '>' : '');
    return template.content.firstElementChild;
  }

  function apply(update) {
    focusedBefore = document.activeElement && document.activeElement !== document.body ? document.activeElement.id : '';
    focusTrail = trailOf(document.activeElement);
    if (typeof update.ack === 'number') acknowledged = Math.max(acknowledged, update.ack);
    if (update.tr) root.style.setProperty('--qb-tr', update.tr);
    else root.style.removeProperty('--qb-tr');
    markExits(update.exits);
    if (typeof update.reset === 'string') {
      noteScrolled(root);
      morphdom(root, '<div id="qb-root">' + update.reset + '</div>', Object.assign({}, morphOptions, { childrenOnly: true }));
      keepScrolled();
    }
    for (const [kind, id, html] of update.ops || []) {
      const el = document.getElementById(id);
      if (!el) {
        send({ t: 'resync' });
        return;
      }
      if (kind === 0) {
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
    afterUpdate(update);
  }

  function afterUpdate(update) {
    // Before the program's own scrolling, which wins.
    restoreOffsets(update.back);
    if (acknowledged >= lastFocusMove)
      for (const el of pendingFocus) if (el.isConnected && document.activeElement !== el) el.focus({ preventScroll: true });
    pendingFocus = [];
    for (const [id, block, smooth] of update.scroll || []) {
      const el = document.getElementById(id);
      if (el) el.scrollIntoView({ block, inline: 'nearest', behavior: smooth ? 'smooth' : 'auto' });
    }
    for (const url of update.open || []) window.open(url, '_blank', 'noopener,noreferrer');
    for (const [url, name] of update.dl || []) {
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.rel = 'noopener';
      document.body.appendChild(a);
      a.click();
      a.remove();
    }
    settleFields();
    // A depth from an update sent before the program had taken the last Back is already past.
    if (acknowledged >= lastBack) {
      programDepth = update.depth || 0;
      syncHistory();
    }
    watchMeasured();
    watchScrolled();
    fitTexts();
    syncPagers();
    rollNumbers();
    syncAccessibility();
    syncPageFocus();
    keepFocus();
    syncTabBar();
    for (const bar of root.querySelectorAll('.navbar')) syncBar(bar);
    for (const follower of updateFollowers) follower();
    measurePaints();
  }

  // ---- Numbers that roll digit by digit --------------------------------------------------------

  // A text marked qb-num whose number changes while its change animates (--qb-tr set, which the
  // program leaves out under reduce motion unless the animation runs regardless) shows each
  // changed digit leaving and the new one coming in; the rest of the text just changes.
  const settledNumbers = new WeakMap();
  const pendingRolls = [];

  function noteNumberChange(from, to) {
    if (!from.classList.contains('qb-num')) return;
    const before = settledNumbers.has(from) ? settledNumbers.get(from) : from.textContent;
    if (before !== to.textContent) pendingRolls.push([from, before]);
  }

  // A number still rolling keeps its digits while an update leaves its text as it is.
  function keepsRolling(from, to) {
    return settledNumbers.has(from) && settledNumbers.get(from) === to.textContent;
  }

  function digitCell(was, is, falling, timing) {
    const cell = document.createElement('span');
    cell.className = falling ? 'qb-dg qb-dn' : 'qb-dg';
    // Kept on the digit: the next update may take the timing off the text while it rolls.
    cell.style.setProperty('--qb-dg', timing);
    const incoming = document.createElement('span');
    incoming.className = 'qb-dg-in';
    incoming.textContent = is;
    // The leaving digit is drawn by the style sheet, so the text reads the new number only.
    cell.dataset.was = was;
    cell.append(incoming);
    return cell;
  }

  function rollNumbers() {
    // One update may morph an element twice (as itself and inside an ancestor): one roll each.
    for (const [el, before] of new Map(pendingRolls.splice(0))) {
      if (el.childElementCount !== 0) continue;
      settledNumbers.delete(el);
      if (!el.isConnected) continue;
      const after = el.textContent;
      const timing = getComputedStyle(el).getPropertyValue('--qb-tr').trim();
      const old = /\d+/.exec(before);
      const now = /\d+/.exec(after);
      if (!timing || !old || !now || old[0] === now[0]) continue;
      const falling = Number(now[0]) < Number(old[0]);
      const parts = [after.slice(0, now.index)];
      // Digits line up from the right: units with units, tens with tens.
      for (let i = 0; i < now[0].length; i++) {
        const fromRight = now[0].length - i;
        const was = old[0].length >= fromRight ? old[0][old[0].length - fromRight] : '';
        parts.push(was === now[0][i] ? was : digitCell(was, now[0][i], falling, timing));
      }
      parts.push(after.slice(now.index + now[0].length));
      settledNumbers.set(el, after);
      el.replaceChildren(...parts);
      const settle = () => {
        if (settledNumbers.get(el) !== after) return;
        settledNumbers.delete(el);
        el.textContent = after;
      };
      el.querySelector('.qb-dg-in').addEventListener('animationend', settle, { once: true });
      setTimeout(settle, 4000);
    }
  }

  // ---- Tap to paint ------------------------------------------------------------------------

  function measurePaints() {
    for (const [seq, start] of tapStarts) {
      if (seq > acknowledged) continue;
      tapStarts.delete(seq);
      requestAnimationFrame(() => setTimeout(() => paints.push(performance.now() - start), 0));
    }
  }

  // ---- History: the browser's Back takes the program's steps back ---------------------------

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

  const startDepth = entryDepth(history.state);
  if (startDepth === null) history.replaceState({ qb: -1 }, '');
  // A reload keeps the entries it had.
  if (startDepth !== null && startDepth >= 0) historyDepth = startDepth;
  else history.pushState({ qb: 0 }, '');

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

  window.addEventListener('popstate', (event) => {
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
  });

  // ---- Scroll offsets of pages that come back --------------------------------------------------

  // A page pushed over or a tab left is taken off the page; when the program shows it again as
  // it was (update.back names its stack or tab view), its scrolled views get their offsets back.
  const SCROLLERS = '.sv, .sh, .list';
  const keptOffsets = new Map();

  // morphdom moves an element by taking it out and putting it back (when something new comes
  // before it, such as a pushed page's bar before its page), and an element taken out loses its
  // scroll offsets: the views scrolled before a morph keep them through it.
  let scrolledBefore = new Map();

  function noteScrolled(el) {
    scrolledBefore = new Map();
    const scrollers = [...el.querySelectorAll(SCROLLERS)];
    if (el.matches(SCROLLERS)) scrollers.push(el);
    for (const view of scrollers) if (view.scrollTop || view.scrollLeft) scrolledBefore.set(view, [view.scrollTop, view.scrollLeft]);
  }

  function keepScrolled() {
    for (const [view, [top, left]] of scrolledBefore) {
      if (!view.isConnected || view.scrollTop || view.scrollLeft) continue;
      view.scrollTop = top;
      view.scrollLeft = left;
    }
    scrolledBefore = new Map();
  }

  function noteOffsets(node) {
    const scrollers = [...node.querySelectorAll(SCROLLERS)];
    if (node.matches(SCROLLERS)) scrollers.push(node);
    for (const view of scrollers) {
      const [top, left] = scrolledBefore.get(view) || [view.scrollTop, view.scrollLeft];
      if (top || left) keptOffsets.set(view.id, [top, left]);
      else keptOffsets.delete(view.id);
    }
  }

  function restoreOffsets(ids) {
    for (const id of ids || []) {
      const holder = document.getElementById(id);
      if (!holder) continue;
      for (const el of holder.querySelectorAll(SCROLLERS)) {
        const offset = keptOffsets.get(el.id);
        if (!offset) continue;
        keptOffsets.delete(el.id);
        el.scrollTop = offset[0];
        el.scrollLeft = offset[1];
      }
    }
  }

  // ---- Fields the program answered -------------------------------------------------------------

  // Once the program has answered the learner's last edit of a field, the field shows the
  // program's value: one it emptied (a message sent) or set, even where no update touched the
  // field because the program took the typing and the emptying in one turn.
  function settleFields() {
    for (const [id, sent] of lastEdit) {
      if (sent > acknowledged) continue;
      lastEdit.delete(id);
      const el = document.getElementById(id);
      if (!el || el.type === 'range') continue;
      const value = el.tagName === 'TEXTAREA' ? (programText.has(el) ? programText.get(el) : el.defaultValue) : el.getAttribute('value') || '';
      if (el.value !== value) el.value = value;
    }
  }

  // ---- Measured elements (geometry readers, canvases) ---------------------------------------

  const measured = new WeakSet();
  const lastSize = new WeakMap();
  const resizer = new ResizeObserver((entries) => {
    for (const entry of entries) {
      const el = entry.target;
      if (!el.isConnected || !el.dataset.m) continue;
      const w = Math.round(entry.contentRect.width * 2) / 2;
      const h = Math.round(entry.contentRect.height * 2) / 2;
      const last = lastSize.get(el);
      if (last && last[0] === w && last[1] === h && last[2] === el.dataset.m) continue;
      lastSize.set(el, [w, h, el.dataset.m]);
      send({ t: 'resize', id: el.dataset.m, w, h });
    }
  });

  function watchMeasured() {
    for (const el of root.querySelectorAll('[data-m]')) {
      if (measured.has(el)) continue;
      measured.add(el);
      resizer.observe(el);
    }
  }

  // ---- Scrolled views that want their position (long lists build only the rows near it) -----

  const scrolled = new WeakSet();

  function reportScroll(el) {
    if (!el.isConnected || !el.dataset.scroll) return;
    send({ t: 'scroll', id: el.dataset.scroll, y: el.scrollTop, w: el.clientWidth, h: el.clientHeight });
  }

  function watchScrolled() {
    for (const el of root.querySelectorAll('[data-scroll]')) {
      if (scrolled.has(el)) continue;
      scrolled.add(el);
      // At most one report a frame, with the latest position.
      let frame = 0;
      const report = () => {
        if (frame) return;
        frame = requestAnimationFrame(() => {
          frame = 0;
          reportScroll(el);
        });
      };
      el.addEventListener('scroll', report, { passive: true });
      new ResizeObserver(report).observe(el);
    }
  }

  // ---- Texts that shrink to fit (minimum scale factor) --------------------------------------

  // What fitting changed on a text (its font size before, its style after) and what it was
  // fitted to. The program may set a size on the text itself; only a size this code set is ever
  // taken back.
  const fitted = new WeakMap();
  // A font that arrives changes every measure: texts are fitted again with it.
  let fontGeneration = 0;
  document.fonts.addEventListener('loadingdone', () => {
    fontGeneration++;
    fitTexts();
  });

  function fitTexts() {
    for (const el of root.querySelectorAll('[data-fit]')) {
      const own = fitted.get(el);
      if (own) {
        // Unchanged since it was fitted, it still fits: fitting again would cost layouts on
        // every update.
        if (fitKey(el) === own.key) continue;
        fitted.delete(el);
        // An update that rewrote the style brought the program's size, which stays.
        if (el.getAttribute('style') === own.style) el.style.fontSize = own.before;
      }
      if (!overflows(el)) continue;
      const factor = parseFloat(el.dataset.fit);
      const minimum = Number.isFinite(factor) ? Math.min(1, Math.max(0, factor)) : 1;
      const base = parseFloat(getComputedStyle(el).fontSize);
      const before = el.style.fontSize;
      if (el.classList.contains('lc')) {
        // A text of several lines wraps anew at every size: find the largest that fits them.
        let low = minimum;
        let high = 1;
        el.style.fontSize = base * low + 'px';
        if (!overflows(el)) {
          for (let step = 0; step < 7; step++) {
            const middle = (low + high) / 2;
            el.style.fontSize = base * middle + 'px';
            if (overflows(el)) high = middle;
            else low = middle;
          }
        }
        el.style.fontSize = base * low + 'px';
      } else {
        // The padding (a chip's) keeps its size: only the text scales, to the width its line
        // has (measured to the fraction: a line a fraction too long still shows an ellipsis).
        const style = getComputedStyle(el);
        const room = el.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const line = document.createRange();
        line.selectNodeContents(el);
        const needed = line.getBoundingClientRect().width;
        el.style.fontSize = base * Math.max(minimum, (room / Math.max(1, needed)) * 0.99) + 'px';
      }
      fitted.set(el, { before, style: el.getAttribute('style'), key: fitKey(el) });
    }
  }

  function fitKey(el) {
    return [fontGeneration, el.getAttribute('style'), el.className, el.dataset.fit, el.clientWidth, el.textContent].join('\n');
  }

  function overflows(el) {
    return el.scrollWidth > el.clientWidth + 0.5 || el.scrollHeight > el.clientHeight + 0.5;
  }

  // ---- Paged views --------------------------------------------------------------------------

  function syncPagers() {
    for (const pager of root.querySelectorAll('[data-pager]')) {
      if (pager.dataset.swiping) continue;
      const page = parseInt(pager.dataset.page, 10) || 0;
      const left = page * pager.clientWidth;
      if (Math.abs(pager.scrollLeft - left) > 1) pager.scrollTo({ left, behavior: pager.dataset.seen ? 'smooth' : 'auto' });
      pager.dataset.seen = '1';
    }
  }

  document.addEventListener(
    'scrollend',
    (event) => {
      const pager = event.target;
      if (!(pager instanceof Element) || !pager.dataset.pager) return;
      const page = Math.round(pager.scrollLeft / Math.max(1, pager.clientWidth));
      if (String(page) !== pager.dataset.page) send({ t: 'select', id: pager.dataset.pager, i: page });
    },
    true,
  );

  // ---- Input -------------------------------------------------------------------------------

  let suppressClick = false;

  document.addEventListener('click', (event) => {
    if (suppressClick) {
      suppressClick = false;
      event.preventDefault();
      return;
    }
    const scrim = event.target.closest('[data-dismiss]');
    if (scrim) {
      send({ t: 'dismiss', id: scrim.dataset.dismiss });
      return;
    }
    const el = event.target.closest('[data-t]');
    if (!el || el.closest('[inert]')) return;
    if (el.hasAttribute('data-i')) {
      send({ t: 'select', id: el.dataset.t, i: parseInt(el.dataset.i, 10) });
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
    if (paints) tapStarts.set(seq, event.timeStamp || performance.now());
  });

  document.addEventListener('input', (event) => {
    const el = event.target;
    if (!el.dataset || !el.dataset.in) return;
    const value = el.type === 'range' ? Number(el.value) : el.value;
    lastEdit.set(el.id, send({ t: 'input', id: el.dataset.in, v: value }));
  });

  document.addEventListener('focusin', (event) => {
    const el = event.target;
    if (el.dataset && el.dataset.in && el.type !== 'range') lastFocusMove = send({ t: 'focus', id: el.dataset.in, on: true });
  });
  document.addEventListener('focusout', (event) => {
    const el = event.target;
    if (el.dataset && el.dataset.in && el.type !== 'range') lastFocusMove = send({ t: 'focus', id: el.dataset.in, on: false });
  });

  document.addEventListener('pointerdown', (event) => {
    const range = event.target.closest && event.target.closest('input[type=range][data-in]');
    if (range) {
      send({ t: 'editing', id: range.dataset.in, on: true });
      range.addEventListener('change', () => send({ t: 'editing', id: range.dataset.in, on: false }), { once: true });
    }
  });

  const ignoredKeys = new Set(['Tab', 'Shift', 'Control', 'Alt', 'Meta', 'CapsLock']);
  document.addEventListener('keydown', (event) => {
    // A key that composes a character (an input method, a dead key) belongs to the field.
    if (event.isComposing) return;
    const field = event.target.closest && event.target.closest('input, textarea');
    if (field && event.key === 'Enter' && field.tagName === 'INPUT' && field.hasAttribute('data-submit')) {
      event.preventDefault();
      if (event.repeat) return;
      send({ t: 'submit', id: field.dataset.in });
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

  // ---- Drags (gestures, and the swipe that closes a sheet) ----------------------------------

  let drag = null;

  function localPoint(el, event) {
    const box = el.getBoundingClientRect();
    return [event.clientX - box.left, event.clientY - box.top];
  }

  document.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    const target = event.target.closest && event.target.closest('[data-drag]');
    if (target && !target.closest('[inert]')) {
      const [x, y] = localPoint(target, event);
      drag = { kind: 'gesture', el: target, id: target.dataset.drag, min: parseFloat(target.dataset.dmin) || 0, sx: x, sy: y, started: false, frame: 0, last: null };
      target.setPointerCapture(event.pointerId);
      // A gesture without a minimum distance begins at the touch, so a click alone (a time bar's
      // seek) reaches it as a drag that starts and ends in one place.
      if (drag.min <= 0) {
        drag.started = true;
        send({ t: 'drag', id: drag.id, p: 'start', sx: x, sy: y, x, y });
      }
      return;
    }
    // A mouse has no swipe: dragging a paged view turns its pages.
    const pager = event.pointerType === 'mouse' && event.target.closest && event.target.closest('[data-pager]');
    if (pager && !pager.closest('[inert]')) {
      drag = { kind: 'pager', el: pager, x0: event.clientX, left: pager.scrollLeft, started: false };
      return;
    }
    const sheet = event.target.closest && event.target.closest('.sheet');
    if (sheet && !sheet.closest('[inert]')) {
      const top = event.clientY - sheet.getBoundingClientRect().top;
      const body = sheet.querySelector('.sbody');
      const scroller = event.target.closest('.sv, .list');
      // A swipe starts at the grabber or the sheet's top, or anywhere while its content is at the top.
      if (top < 44 || !scroller || (scroller.scrollTop <= 0 && body)) {
        if (event.target.closest('input, textarea, button, [data-t]') && top >= 44) return;
        drag = { kind: 'sheet', el: sheet, y0: event.clientY, dy: 0, started: false };
      }
    }
  });

  document.addEventListener('pointermove', (event) => {
    if (!drag) return;
    if (drag.kind === 'gesture') {
      const [x, y] = localPoint(drag.el, event);
      if (!drag.started) {
        if (Math.hypot(x - drag.sx, y - drag.sy) < drag.min) return;
        drag.started = true;
        send({ t: 'drag', id: drag.id, p: 'start', sx: drag.sx, sy: drag.sy, x, y });
        return;
      }
      drag.last = [x, y];
      if (!drag.frame) {
        drag.frame = requestAnimationFrame(() => {
          if (!drag || drag.kind !== 'gesture') return;
          drag.frame = 0;
          const [lx, ly] = drag.last;
          send({ t: 'drag', id: drag.id, p: 'move', sx: drag.sx, sy: drag.sy, x: lx, y: ly });
        });
      }
      return;
    }
    if (drag.kind === 'pager') {
      const dx = event.clientX - drag.x0;
      if (!drag.started && Math.abs(dx) < 8) return;
      if (!drag.started) {
        drag.started = true;
        drag.el.dataset.swiping = '1';
        drag.el.style.scrollSnapType = 'none';
      }
      drag.el.scrollLeft = drag.left - dx;
      return;
    }
    drag.dy = event.clientY - drag.y0;
    if (!drag.started && Math.abs(drag.dy) < 8) return;
    drag.started = true;
    drag.el.style.transform = 'translateY(' + Math.max(0, drag.dy) + 'px)';
  });

  function endDrag(event) {
    if (!drag) return;
    const d = drag;
    drag = null;
    if (d.kind === 'gesture') {
      if (d.frame) cancelAnimationFrame(d.frame);
      if (!d.started) return;
      suppressClick = true;
      setTimeout(() => (suppressClick = false), 0);
      const [x, y] = localPoint(d.el, event);
      send({ t: 'drag', id: d.id, p: 'end', sx: d.sx, sy: d.sy, x, y });
      return;
    }
    if (d.kind === 'pager') {
      if (!d.started) return;
      suppressClick = true;
      setTimeout(() => (suppressClick = false), 0);
      const width = Math.max(1, d.el.clientWidth);
      const current = parseInt(d.el.dataset.page, 10) || 0;
      const dx = event.clientX - d.x0;
      const count = d.el.children.length;
      const page = Math.max(0, Math.min(count - 1, Math.abs(dx) > width / 5 ? current - Math.sign(dx) : current));
      d.el.style.scrollSnapType = '';
      delete d.el.dataset.swiping;
      d.el.scrollTo({ left: page * width, behavior: 'smooth' });
      if (page !== current) send({ t: 'select', id: d.el.dataset.pager, i: page });
      return;
    }
    d.el.style.transform = '';
    if (!d.started) return;
    suppressClick = true;
    setTimeout(() => (suppressClick = false), 0);
    const resizable = d.el.dataset.detents === 'both';
    const detent = d.el.dataset.detent;
    if (d.dy > 90) {
      if (resizable && detent === 'large') send({ t: 'detent', id: d.el.dataset.sheet, i: 0 });
      else send({ t: 'dismiss', id: d.el.dataset.sheet });
    } else if (d.dy < -60 && resizable && detent === 'medium') {
      send({ t: 'detent', id: d.el.dataset.sheet, i: 1 });
    }
  }
  document.addEventListener('pointerup', endDrag);
  document.addEventListener('pointercancel', (event) => {
    if (drag && drag.kind === 'sheet') drag.el.style.transform = '';
    if (drag && drag.kind === 'pager') {
      drag.el.style.scrollSnapType = '';
      delete drag.el.dataset.swiping;
    }
    if (drag && drag.kind === 'gesture' && drag.started) endDrag(event);
    drag = null;
  });

  // ---- Tab bar on scrolling ----------------------------------------------------------------

  // A narrow window's tab bar shrinks while the content scrolls down and comes back on
  // scrolling up. The state lives on <html>, which page updates never morph.
  const lastScrollTop = new WeakMap();
  document.addEventListener(
    'scroll',
    (event) => {
      const el = event.target;
      if (!(el instanceof Element) || !el.closest('.tabc') || el.closest('.layer')) return;
      const top = el.scrollTop;
      const before = lastScrollTop.has(el) ? lastScrollTop.get(el) : 0;
      if (Math.abs(top - before) < 6) return;
      lastScrollTop.set(el, top);
      // Shrinking the bar makes the content taller, which at the bottom pulls the offset back
      // up: that is no scrolling up, or bar and offset would push each other back and forth.
      // A page with little to scroll keeps its bar for the same reason.
      const room = el.scrollHeight - el.clientHeight;
      const atBottom = top >= room - 1;
      if (top < before && atBottom) return;
      document.documentElement.classList.toggle('qb-tabs-min', top > before && top > 24 && room > 80);
    },
    true,
  );

  // ---- Navigation bars on scrolling --------------------------------------------------------

  // A large title collapses to the inline one once its page scrolls, and a bar shows its
  // separator while content lies scrolled under it. Both follow the page's scroll offset, so
  // they are worked out again after every update (which rewrites the bar's classes).
  const collapsedScrollers = new WeakSet();

  function pageScroller(bar) {
    const page = bar.nextElementSibling;
    return page && page.classList.contains('page') ? page.querySelector('.sv, .list') : null;
  }

  function syncBar(bar) {
    const scroller = pageScroller(bar);
    const top = scroller ? scroller.scrollTop : 0;
    bar.classList.toggle('qb-under', top > 0);
    if (!scroller || !bar.classList.contains('large')) return;
    // It collapses once the title would have scrolled away, and only on a page that still
    // scrolls with the bar collapsed; it comes back at the top, so it never flickers.
    const room = scroller.scrollHeight - scroller.clientHeight;
    const collapsed = collapsedScrollers.has(scroller) ? top > 0 : top > 24 && room > 80;
    if (collapsed) collapsedScrollers.add(scroller);
    else collapsedScrollers.delete(scroller);
    bar.classList.toggle('qb-collapsed', collapsed);
  }

  document.addEventListener(
    'scroll',
    (event) => {
      const page = event.target instanceof Element && event.target.closest('.page');
      const bar = page && page.previousElementSibling;
      if (bar && bar.classList.contains('navbar')) syncBar(bar);
    },
    true,
  );
  document.addEventListener('click', (event) => {
    if (event.target instanceof Element && event.target.closest('.tab')) document.documentElement.classList.remove('qb-tabs-min');
  });

  // The bar stays small only while a page is scrolled down: a page that came too short to
  // scroll (or back at its top) could never bring it back by scrolling up.
  function syncTabBar() {
    const html = document.documentElement;
    if (!html.classList.contains('qb-tabs-min')) return;
    const scrolledDown = [...root.querySelectorAll('.tabc :is(.sv, .list)')].some(
      (el) => !el.closest('.layer') && el.scrollTop > 24 && el.scrollHeight - el.clientHeight > 80,
    );
    if (!scrolledDown) html.classList.remove('qb-tabs-min');
  }

  // ---- Accessibility of the frame --------------------------------------------------------

  // A pushed page takes the focus on its back button (else its title); popping it gives the
  // focus back to what pushed it. Kept per navigation stack, by element id: what had the focus
  // before each push, and the depth last seen.
  let focusedBefore = '';
  const stacks = new Map();

  function syncPageFocus() {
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
  const FOCUSABLE = 'button:not([disabled]), input:not([disabled]), textarea:not([disabled]), [href], [tabindex="0"]';

  function trailOf(el) {
    const trail = [];
    for (let at = el; at && at !== root && at !== document.body; at = at.parentElement) {
      if (at.id) trail.push(at.id);
      if (at.matches('[role="dialog"], [role="alertdialog"], .page, .tabc')) break;
    }
    return trail;
  }

  function keepFocus() {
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

  // What opened each sheet or alert still on the page, by the opener's element id, so that
  // closing it gives the focus back.
  const openers = new Map();

  function syncAccessibility() {
    const tagged = root.querySelector('[data-lang]');
    if (tagged && document.documentElement.lang !== tagged.dataset.lang) document.documentElement.lang = tagged.dataset.lang;
    for (const dialog of root.querySelectorAll('[role="dialog"], [role="alertdialog"]')) {
      // A dialog is named by its title: the first heading inside it, else its first text.
      const title = dialog.querySelector('[role="heading"], .al-t') || dialog.querySelector('.t');
      if (title && title.id) dialog.setAttribute('aria-labelledby', title.id);
      if (!openers.has(dialog.id)) {
        const opener = document.activeElement;
        openers.set(dialog.id, opener && opener !== document.body && opener.id ? opener.id : null);
        if (!dialog.contains(document.activeElement)) {
          dialog.setAttribute('tabindex', '-1');
          const first = dialog.querySelector('button:not([disabled]), input, textarea, [href], [tabindex="0"]');
          (first || dialog).focus({ preventScroll: true });
        }
      } else if (!dialog.hasAttribute('tabindex')) dialog.setAttribute('tabindex', '-1');
    }
    for (const [id, openerId] of openers) {
      if (document.getElementById(id)) continue;
      openers.delete(id);
      const opener = openerId && document.getElementById(openerId);
      if (opener && !opener.closest('[inert]')) opener.focus({ preventScroll: true });
      // A sheet that opened by itself (the first start's tutorial) hands the focus to the tabs.
      else if (document.activeElement === document.body) root.querySelector('[role="tab"][aria-selected="true"]')?.focus({ preventScroll: true });
    }
    // The tab list is one stop for the Tab key; the arrow keys move inside it.
    for (const list of root.querySelectorAll('[role="tablist"]')) {
      for (const tab of list.querySelectorAll('[role="tab"]')) {
        tab.setAttribute('tabindex', tab.getAttribute('aria-selected') === 'true' ? '0' : '-1');
      }
    }
  }

  document.addEventListener(
    'keydown',
    (event) => {
      const tab = event.target.closest && event.target.closest('[role="tab"]');
      if (!tab) return;
      const tabs = [...tab.closest('[role="tablist"]').querySelectorAll('[role="tab"]')];
      const at = tabs.indexOf(tab);
      const next = {
        ArrowRight: at + 1,
        ArrowDown: at + 1,
        ArrowLeft: at - 1,
        ArrowUp: at - 1,
        Home: 0,
        End: tabs.length - 1,
      }[event.key];
      if (next === undefined) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      const target = tabs[(next + tabs.length) % tabs.length];
      target.focus();
      target.click();
    },
    true,
  );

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

  // ---- Connection --------------------------------------------------------------------------

  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  reducedMotion.addEventListener('change', () => send({ t: 'prefs', on: reducedMotion.matches }));

  // Shown over the window while the program does not answer; the page keeps trying and takes
  // the notice down when the same program answers again. A program started anew listens at a
  // new address and opens a window of its own, so that is what the notice says. The page cannot
  // ask the stopped program for its texts, so both languages travel here.
  const stoppedTexts = {
    cs: ['Quillbrook se zastavil', 'Spusť Quillbrook znovu, otevře se v novém okně. Tohle okno pak můžeš zavřít.'],
    en: ['Quillbrook has stopped', 'Start Quillbrook again and it opens in a new window. You can close this one.'],
  };
  let stoppedNotice = null;

  function showStopped() {
    if (stoppedNotice) return;
    const [title, hint] = stoppedTexts[document.documentElement.lang] || stoppedTexts.cs;
    stoppedNotice = document.createElement('div');
    stoppedNotice.className = 'qb-stopped';
    stoppedNotice.setAttribute('role', 'alertdialog');
    stoppedNotice.setAttribute('aria-modal', 'true');
    stoppedNotice.setAttribute('aria-labelledby', 'qb-stopped-title');
    stoppedNotice.setAttribute('aria-describedby', 'qb-stopped-hint');
    stoppedNotice.setAttribute('tabindex', '-1');
    const box = document.createElement('div');
    const heading = document.createElement('h2');
    heading.id = 'qb-stopped-title';
    heading.textContent = title;
    const text = document.createElement('p');
    text.id = 'qb-stopped-hint';
    text.textContent = hint;
    box.append(heading, text);
    stoppedNotice.append(box);
    root.setAttribute('inert', '');
    document.body.append(stoppedNotice);
    stoppedNotice.focus();
  }

  function hideStopped() {
    if (!stoppedNotice) return;
    stoppedNotice.remove();
    stoppedNotice = null;
    root.removeAttribute('inert');
  }

  let everOpen = false;

  // The socket's own key comes once, in the opening redirect's fragment (which no request
  // carries), and stays in this tab's storage, which a page on another port cannot read: the
  // cookie alone opens no socket. A tab without it is told how to open the window again.
  const socketKeyName = 'quillbrook.socket';
  const handedKey = /^#socket=([0-9a-f]{64})$/.exec(location.hash);
  if (handedKey) {
    sessionStorage.setItem(socketKeyName, handedKey[1]);
    history.replaceState(history.state, '', location.pathname + location.search);
  }
  const socketKey = sessionStorage.getItem(socketKeyName);

  function connect() {
    if (!socketKey) {
      location.replace('/reopen');
      return;
    }
    socket = new WebSocket('ws://' + location.host + '/ws', 'quillbrook.' + socketKey);
    socket.onopen = () => {
      everOpen = true;
      hideStopped();
      retry = 250;
      send({ t: 'prefs', on: reducedMotion.matches });
    };
    socket.onmessage = (event) => {
      let update;
      try {
        update = JSON.parse(event.data);
      } catch {
        return;
      }
      apply(update);
    };
    socket.onclose = () => {
      socket = null;
      if (everOpen) showStopped();
      setTimeout(connect, retry);
      retry = Math.min(retry * 2, 4000);
    };
  }

  connect();
})();
