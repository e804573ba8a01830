// The bars that follow scrolling: a narrow window's tab bar and each page's navigation bar.
import { root } from './root.js';

// A narrow window's tab bar shrinks while the content scrolls down and comes back on
// scrolling up. The state lives on <html>, which page updates never morph.
const lastScrollTop = new WeakMap();

function shrinkTabBar(event) {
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
}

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

export function syncBars() {
  for (const bar of root.querySelectorAll('.navbar')) syncBar(bar);
}

function syncScrolledBar(event) {
  const page = event.target instanceof Element && event.target.closest('.page');
  const bar = page && page.previousElementSibling;
  if (bar && bar.classList.contains('navbar')) syncBar(bar);
}

export function followBarScrolls() {
  document.addEventListener('scroll', shrinkTabBar, true);
  document.addEventListener('scroll', syncScrolledBar, true);
  document.addEventListener('click', (event) => {
    if (event.target instanceof Element && event.target.closest('.tab')) document.documentElement.classList.remove('qb-tabs-min');
  });
}

// The bar stays small only while a page is scrolled down: a page that came too short to
// scroll (or back at its top) could never bring it back by scrolling up.
export function syncTabBar() {
  const html = document.documentElement;
  if (!html.classList.contains('qb-tabs-min')) return;
  const scrolledDown = [...root.querySelectorAll('.tabc :is(.sv, .list)')].some(
    (el) => !el.closest('.layer') && el.scrollTop > 24 && el.scrollHeight - el.clientHeight > 80,
  );
  if (!scrolledDown) html.classList.remove('qb-tabs-min');
}
