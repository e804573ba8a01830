import { cssClass, pageClass } from './cssClasses.mjs';

// Layout checks the screen walk runs on every screen it shows. Each check is a function
// `(page, screen) => Promise<string[]>` naming what it found wrong; the walk prefixes the screen.
// The page side looks only at the topmost layer (the open sheet, else the window's content) and
// skips what is hidden or still leaving.

// Runs in the page: everything the layout checks need, returned as short problem texts.
// `c` and `p` are the renderer's and the page script's classes (cssClasses.mjs).
function findLayoutProblems({ c, p }) {
  // Words this long (a link, a path) may break anywhere: the renderer marks such texts "brk".
  const longWord = 24;
  const layers = document.querySelectorAll(`.${c.layers} > .${c.presentationLayer}`);
  const scope = layers.length ? layers[layers.length - 1] : document.querySelector(`main.${c.main}`);
  if (!scope) return ['no content on the page'];
  const problems = [];

  const shown = (el) =>
    el.checkVisibility({ visibilityProperty: true }) &&
    !el.closest(`.${p.exiting}, [inert]`) &&
    el.getClientRects().length > 0;
  const describe = (el) => {
    const named = el.closest('[data-testid], [aria-label]');
    const text = (el.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 40);
    const name = named ? named.getAttribute('data-testid') || named.getAttribute('aria-label') : '';
    return `"${text}"${name && name !== text ? ` in [${name}]` : ''}`;
  };
  const wordsOf = (text) => (text.trim() ? text.trim().split(/\s+/) : []);
  const range = document.createRange();
  const clipsOrScrolls = (style) => style.overflowX !== 'visible' || style.overflowY !== 'visible';
  const scrolls = (style) => /auto|scroll/.test(style.overflowX + style.overflowY);
  const paintsBox = (style) =>
    style.backgroundColor !== 'rgba(0, 0, 0, 0)' ||
    style.backgroundImage !== 'none' ||
    parseFloat(style.borderTopWidth) > 0;

  for (const text of scope.querySelectorAll(`.${c.text}`)) {
    if (!shown(text)) continue;
    const content = text.textContent;
    if (!content.trim()) continue;
    const style = getComputedStyle(text);
    if (parseFloat(style.opacity) === 0) continue;

    // The boxes of the text's words: where its ink is (the spaces a wrapping text lets hang at
    // a line's end are no ink) and on how many lines.
    const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
    let split = '';
    const ink = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
    const tops = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      // A word ends at a space, or after a hyphen, where a line may break.
      const pattern = /[^\s\-\u2010\u2013]+[\-\u2010\u2013]*|[\-\u2010\u2013]+/g;
      for (let m = pattern.exec(node.data); m; m = pattern.exec(node.data)) {
        range.setStart(node, m.index);
        range.setEnd(node, m.index + m[0].length);
        const wordTops = [];
        for (const box of range.getClientRects()) {
          if (box.width < 0.5) continue;
          ink.left = Math.min(ink.left, box.left);
          ink.right = Math.max(ink.right, box.right);
          ink.top = Math.min(ink.top, box.top);
          ink.bottom = Math.max(ink.bottom, box.bottom);
          if (!wordTops.some((t) => Math.abs(t - box.top) < 2)) wordTops.push(box.top);
          if (!tops.some((t) => Math.abs(t - box.top) < 2)) tops.push(box.top);
        }
        // 1. No word split across lines (the long words of a brk text may be).
        if (!split && wordTops.length > 1 && [...m[0]].length < longWord) split = m[0];
      }
    }
    if (ink.left === Infinity) continue;
    if (split) problems.push(`${describe(text)}: the word "${split}" is split across lines`);

    // A chip or badge, or a figure, keeps its text on one line.
    const lines = tops.length;
    if (lines > 1 && !split) {
      const words = wordsOf(content);
      let box = null;
      for (let el = text; el && el !== scope; el = el.parentElement) {
        const s = getComputedStyle(el);
        if (paintsBox(s)) {
          box = { el, s };
          break;
        }
        if (el.tagName === 'BUTTON') break;
      }
      const rect = box && box.el.getBoundingClientRect();
      const capsule = box && parseFloat(box.s.borderTopLeftRadius) >= Math.min(rect.width, rect.height) / 2 - 1;
      const figure = /\d/.test(content) && words.length <= 4 && [...content.trim()].length <= 20;
      // A button's label (its one text, of a few words, in a button as wide as its label, not
      // one that spans its row as an answer's option does) keeps its words on one line: the
      // row puts the button on the next line instead.
      const button = text.closest('button');
      const spans = (el) => {
        for (let at = el; at && at !== button.parentElement; at = at.parentElement) if (at.classList.contains(c.fillsWidth)) return true;
        return false;
      };
      const label =
        button &&
        scope.contains(button) &&
        !spans(text) &&
        words.length <= 4 &&
        [...button.querySelectorAll(`.${c.text}`)].filter((t) => shown(t) && t.textContent.trim()).length === 1;
      const kind = capsule && words.length <= 3 ? 'chip' : figure ? 'figure' : label ? 'button' : '';
      if (kind) problems.push(`${describe(text)}: a ${kind}'s ${kind === 'button' ? 'label' : 'text'} wraps to ${lines} lines`);
    }

    // 2. No text beyond its box without an ellipsis: the text's own box where it is a block,
    // and the nearest box around it that paints or clips, up to the nearest scrolling view.
    const ellipsis = style.textOverflow === 'ellipsis' || text.classList.contains(c.lineClamp);
    const outside = (outer, horizontalOnly) =>
      ink.left < outer.left - 1.5 ||
      ink.right > outer.right + 1.5 ||
      (!horizontalOnly && (ink.top < outer.top - 1.5 || ink.bottom > outer.bottom + 1.5));
    const own = style.display !== 'inline' ? text.getBoundingClientRect() : null;
    // A text that clips itself (one line ending in an ellipsis) shows no ink beyond its box.
    if (own && clipsOrScrolls(style)) {
      ink.left = Math.max(ink.left, own.left);
      ink.right = Math.min(ink.right, own.right);
      ink.top = Math.max(ink.top, own.top);
      ink.bottom = Math.min(ink.bottom, own.bottom);
    }
    let overflow = '';
    if (own && !ellipsis && outside(own, true)) overflow = 'its own box';
    // A text moved on purpose (an offset watermark cut by its tile) is not checked against
    // the boxes beyond the move.
    let moved = style.transform !== 'none';
    for (let el = text.parentElement; el && !overflow && !moved && el !== scope.parentElement; el = el.parentElement) {
      const s = getComputedStyle(el);
      if (scrolls(s)) break;
      if (paintsBox(s) || clipsOrScrolls(s) || el.tagName === 'BUTTON') {
        if (outside(el.getBoundingClientRect(), ellipsis || text.classList.contains(c.lineClamp)) && !ellipsis) {
          overflow = `its ${el.tagName === 'BUTTON' ? 'button' : 'box'}`;
        }
        if (clipsOrScrolls(s)) break;
      }
      moved = s.transform !== 'none';
    }
    if (!overflow && !moved && !text.closest(`.${c.horizontalScroll}, .${c.pager}`) && (ink.left < -1.5 || ink.right > innerWidth + 1.5))
      overflow = 'the window';
    if (overflow) problems.push(`${describe(text)}: the text overflows ${overflow} without an ellipsis`);
  }

  // 3. A fixed-size frame (an icon, a badge) has the size it was given, and what holds it (its
  // padding, background, the stack of it and its badge) up to the stack it stands in is no
  // smaller: a holder squeezed below it lets the frame overflow onto the views beside it.
  const stacks = [c.row, c.column, c.flow, c.grid, c.verticalScroll, c.horizontalScroll, c.listRow, c.pager];
  const isStack = (el) => stacks.some((k) => el.classList.contains(k));
  for (const frame of scope.querySelectorAll(`.${c.fixedWidth}, .${c.fixedHeight}`)) {
    if (!shown(frame)) continue;
    const axes = [];
    if (frame.classList.contains(c.fixedWidth)) axes.push(['width', 'offsetWidth', c.fixedWidth]);
    if (frame.classList.contains(c.fixedHeight)) axes.push(['height', 'offsetHeight', c.fixedHeight]);
    for (const [axis, size, own] of axes) {
      const given = parseFloat(frame.style[axis]);
      if (!Number.isFinite(given) || frame[size] === undefined) continue;
      if (Math.abs(frame[size] - given) > 1) {
        problems.push(`${describe(frame)}: a fixed ${axis} of ${given} is ${frame[size]}`);
        continue;
      }
      for (let holder = frame.parentElement; holder && holder !== scope && !isStack(holder); holder = holder.parentElement) {
        // A holder with a size of its own on this axis was given it on purpose.
        if (holder.classList.contains(own)) break;
        if (holder[size] < given - 1) {
          problems.push(`${describe(frame)}: a fixed ${axis} of ${given} sits in a holder of ${axis} ${holder[size]}`);
          break;
        }
        if (holder.parentElement && isStack(holder.parentElement)) break;
      }
    }
  }

  // 4. No view painted over a later view of the same stack: where two overlap, the later one
  // is on top unless the earlier one was raised on purpose (a z-index above the later's).
  const level = (el) => {
    const z = parseInt(getComputedStyle(el).zIndex, 10);
    return Number.isNaN(z) ? 0 : z;
  };
  for (const stack of scope.querySelectorAll(`.${c.layered}, .${c.column}, .${c.row}`)) {
    const children = [...stack.children].filter(
      (v) =>
        !v.classList.contains(c.backgroundView) &&
        !v.classList.contains(c.overlayView) &&
        shown(v) &&
        getComputedStyle(v).opacity !== '0',
    );
    if (children.length < 2) continue;
    const rects = children.map((v) => v.getBoundingClientRect());
    for (let i = 0; i < children.length; i++) {
      for (let j = i + 1; j < children.length; j++) {
        const a = rects[i];
        const b = rects[j];
        const left = Math.max(a.left, b.left);
        const right = Math.min(a.right, b.right);
        const top = Math.max(a.top, b.top);
        const bottom = Math.min(a.bottom, b.bottom);
        if (right - left < 2 || bottom - top < 2) continue;
        if (level(children[i]) > level(children[j])) continue;
        const x = (left + right) / 2;
        const y = (top + bottom) / 2;
        if (x < 0 || y < 0 || x > innerWidth || y > innerHeight) continue;
        const hits = document.elementsFromPoint(x, y);
        const first = hits.findIndex((h) => children[i].contains(h) || children[j].contains(h));
        if (first < 0) continue;
        const hit = hits[first];
        const later = hits.slice(first + 1).some((h) => children[j].contains(h));
        if (children[i].contains(hit) && !children[j].contains(hit) && later)
          problems.push(`${describe(children[i])} paints over the later ${describe(children[j])}`);
      }
    }
  }
  return problems;
}

// The checks of the walk, as one page call: word splits and one-line labels (chips, figures,
// buttons), overflow, fixed-size frames and their holders, stacking order.
export async function layoutCheck(page) {
  return page.evaluate(findLayoutProblems, { c: cssClass, p: pageClass });
}

export const layoutChecks = [layoutCheck];
