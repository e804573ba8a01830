// Drags: the program's gestures, a mouse turning a paged view's pages, and the swipe that
// closes or resizes a sheet. A drag that moved is no click.
import { send } from './connection.js';

let drag = null;
let suppressClick = false;

// The click that ends a drag does not tap what lies under the pointer.
function suppressNextClick() {
  suppressClick = true;
  setTimeout(() => (suppressClick = false), 0);
}

// True, once, for the click that ends a drag.
export function takeSuppressedClick() {
  if (!suppressClick) return false;
  suppressClick = false;
  return true;
}

function localPoint(el, event) {
  const box = el.getBoundingClientRect();
  return [event.clientX - box.left, event.clientY - box.top];
}

function startDrag(event) {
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
}

function moveDrag(event) {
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
}

function endDrag(event) {
  if (!drag) return;
  const d = drag;
  drag = null;
  if (d.kind === 'gesture') {
    if (d.frame) cancelAnimationFrame(d.frame);
    if (!d.started) return;
    suppressNextClick();
    const [x, y] = localPoint(d.el, event);
    send({ t: 'drag', id: d.id, p: 'end', sx: d.sx, sy: d.sy, x, y });
    return;
  }
  if (d.kind === 'pager') {
    if (!d.started) return;
    suppressNextClick();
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
  suppressNextClick();
  const resizable = d.el.dataset.detents === 'both';
  const detent = d.el.dataset.detent;
  if (d.dy > 90) {
    if (resizable && detent === 'large') send({ t: 'detent', id: d.el.dataset.sheet, i: 0 });
    else send({ t: 'dismiss', id: d.el.dataset.sheet });
  } else if (d.dy < -60 && resizable && detent === 'medium') {
    send({ t: 'detent', id: d.el.dataset.sheet, i: 1 });
  }
}

function cancelDrag(event) {
  if (drag && drag.kind === 'sheet') drag.el.style.transform = '';
  if (drag && drag.kind === 'pager') {
    drag.el.style.scrollSnapType = '';
    delete drag.el.dataset.swiping;
  }
  if (drag && drag.kind === 'gesture' && drag.started) endDrag(event);
  drag = null;
}

export function listenForDrags() {
  document.addEventListener('pointerdown', startDrag);
  document.addEventListener('pointermove', moveDrag);
  document.addEventListener('pointerup', endDrag);
  document.addEventListener('pointercancel', cancelDrag);
}
