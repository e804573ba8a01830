// Tap to paint, in milliseconds, kept only for the page benchmark, which asks for it by
// setting window.__qbPaint to a list before the page's scripts run. Without that list nothing
// is kept.
import { lastAnswered } from './connection.js';

const tapStarts = new Map();
const paints = Array.isArray(window.__qbPaint) ? window.__qbPaint : null;

export function noteTap(sequence, start) {
  if (paints) tapStarts.set(sequence, start);
}

export function measurePaints() {
  for (const [seq, start] of tapStarts) {
    if (seq > lastAnswered()) continue;
    tapStarts.delete(seq);
    requestAnimationFrame(() => setTimeout(() => paints.push(performance.now() - start), 0));
  }
}
