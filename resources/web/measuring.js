// What the program measures on the page: the size of elements that read their geometry
// (geometry readers, canvases), and the position of scrolled views that want it (long lists
// build only the rows near it).
import { send } from './connection.js';
import { root } from './root.js';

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

export function watchMeasured() {
  for (const el of root.querySelectorAll('[data-m]')) {
    if (measured.has(el)) continue;
    measured.add(el);
    resizer.observe(el);
  }
}

const scrolled = new WeakSet();

function reportScroll(el) {
  if (!el.isConnected || !el.dataset.scroll) return;
  send({ t: 'scroll', id: el.dataset.scroll, y: el.scrollTop, w: el.clientWidth, h: el.clientHeight });
}

export function watchScrolled() {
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
