// Scroll offsets that outlive a morph: of views that morphdom moves, and of pages that leave
// and come back.

// A page pushed over or a tab left is taken off the page; when the program shows it again as
// it was (update.back names its stack or tab view), its scrolled views get their offsets back.
const SCROLLERS = '.sv, .sh, .list';
const keptOffsets = new Map();

// morphdom moves an element by taking it out and putting it back (when something new comes
// before it, such as a pushed page's bar before its page), and an element taken out loses its
// scroll offsets: the views scrolled before a morph keep them through it.
let scrolledBefore = new Map();

export function noteScrolled(el) {
  scrolledBefore = new Map();
  const scrollers = [...el.querySelectorAll(SCROLLERS)];
  if (el.matches(SCROLLERS)) scrollers.push(el);
  for (const view of scrollers) if (view.scrollTop || view.scrollLeft) scrolledBefore.set(view, [view.scrollTop, view.scrollLeft]);
}

export function keepScrolled() {
  for (const [view, [top, left]] of scrolledBefore) {
    if (!view.isConnected || view.scrollTop || view.scrollLeft) continue;
    view.scrollTop = top;
    view.scrollLeft = left;
  }
  scrolledBefore = new Map();
}

export function noteOffsets(node) {
  const scrollers = [...node.querySelectorAll(SCROLLERS)];
  if (node.matches(SCROLLERS)) scrollers.push(node);
  for (const view of scrollers) {
    const [top, left] = scrolledBefore.get(view) || [view.scrollTop, view.scrollLeft];
    if (top || left) keptOffsets.set(view.id, [top, left]);
    else keptOffsets.delete(view.id);
  }
}

export function restoreOffsets(ids) {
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
