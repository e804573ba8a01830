// Paged views: the page the program shows is scrolled into place, and a page the learner
// scrolls to is reported.
import { send } from './connection.js';
import { root } from './root.js';

export function syncPagers() {
  for (const pager of root.querySelectorAll('[data-pager]')) {
    if (pager.dataset.swiping) continue;
    const page = parseInt(pager.dataset.page, 10) || 0;
    const left = page * pager.clientWidth;
    if (Math.abs(pager.scrollLeft - left) > 1) pager.scrollTo({ left, behavior: pager.dataset.seen ? 'smooth' : 'auto' });
    pager.dataset.seen = '1';
  }
}

export function followPagerScrolls() {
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
}
