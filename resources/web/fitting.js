// Texts that shrink to fit the room they have, down to the program's minimum scale factor.
import { root } from './root.js';

// What fitting changed on a text (its font size before, its style after) and what it was
// fitted to. The program may set a size on the text itself; only a size this code set is ever
// taken back.
const fitted = new WeakMap();
let fontGeneration = 0;

// A font that arrives changes every measure: texts are fitted again with it.
export function followFonts() {
  document.fonts.addEventListener('loadingdone', () => {
    fontGeneration++;
    fitTexts();
  });
}

export function fitTexts() {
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
