// axe-core on whatever a page shows, for any browser test that reaches a screen: every finding
// of every impact, except a colour pair the design sets on purpose (designContrastPairs.mjs).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { isDesignPair } from './designContrastPairs.mjs';

// Evaluated in the page rather than added as a script: the page's policy allows only its own.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Every axe violation on the page as it stands, with the colour pair of each contrast node.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const run = await window.axe.run(document, { resultTypes: ['violations'] });
    return run.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      nodes: v.nodes.map((n) => {
        const data = (n.any[0] && n.any[0].data) || {};
        return {
          target: n.target[0],
          expected: parseFloat(data.expectedContrastRatio),
          html: n.html,
          text: n.html.replace(/<[^>]*>/g, '').trim().slice(0, 40),
          fg: data.fgColor,
          bg: data.bgColor,
          ratio: data.contrastRatio,
        };
      }),
    }));
  });
}

// Runs in the page: for each element (by selector), its text's colour and the colour behind it
// as the browser paints them, with their contrast (the lowest pair over every colour a gradient
// behind it takes); null where that cannot be told (an image, a translucent view, something over the text). axe's own model
// of the paint order puts a background that a positioned box paints at a negative level
// (the renderer's composite backgrounds) under the sheet around that box, so that it measures
// a text on a dark ground in a light sheet against the sheet; the browser's hit test has the
// order it really paints in.
function paintedContrasts(targets) {
  const rgba = (text) => {
    const [r, g, b, a = 1] = text.match(/[\d.]+/g).map(Number);
    return [r, g, b, a];
  };
  const over = ([r, g, b, a], [R, G, B]) => [r * a + R * (1 - a), g * a + G * (1 - a), b * a + B * (1 - a)];
  const luminance = (c) =>
    c
      .map((v) => v / 255)
      .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  const ratio = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const paints = (style) => style.backgroundImage !== 'none' || rgba(style.backgroundColor)[3] > 0;
  return targets.map((selector) => {
    const el = typeof selector === 'string' && document.querySelector(selector);
    const box = el && el.getClientRects()[0];
    if (!box) return null;
    const stack = document.elementsFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    const at = stack.indexOf(el);
    if (at < 0 || stack.slice(0, at).some((e) => paints(getComputedStyle(e)))) return null;
    for (let e = el; e; e = e.parentElement) {
      const style = getComputedStyle(e);
      if (style.opacity !== '1' || (paints(style) && !stack.includes(e))) return null;
    }
    // The layers behind the text, from the top down to the first opaque colour.
    const layers = [];
    for (const e of stack.slice(at)) {
      const style = getComputedStyle(e);
      if (style.backgroundImage !== 'none') {
        if (!/^(radial|linear|conic)-gradient\(/.test(style.backgroundImage)) return null;
        // A gradient is each of its colours somewhere, and clear beyond its last stop.
        layers.push([...style.backgroundImage.matchAll(/rgba?\([^)]*\)/g)].map((m) => rgba(m[0])).concat([[0, 0, 0, 0]]));
      }
      const colour = rgba(style.backgroundColor);
      if (colour[3] > 0) layers.push([colour]);
      if (colour[3] === 1) break;
    }
    let grounds = [[255, 255, 255]];
    for (const layer of layers.reverse()) grounds = grounds.flatMap((ground) => layer.map((c) => over(c, ground)));
    const ink = rgba(getComputedStyle(el).color);
    const hex = (c) => '#' + c.map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');
    const pairs = grounds.map((ground) => ({ fg: hex(over(ink, ground)), bg: hex(ground), ratio: ratio(over(ink, ground), ground) }));
    return pairs.reduce((worst, pair) => (pair.ratio < worst.ratio ? pair : worst));
  });
}

// What axe finds on the page beyond the design's colour pairs, one line per rule, each
// starting with `where`: an empty list when the page passes.
export async function axeFindings(page, where) {
  const lines = [];
  for (const v of await axeViolations(page)) {
    if (v.id === 'color-contrast') {
      const faint = v.nodes.filter((n) => !isDesignPair(n));
      const painted = await page.evaluate(paintedContrasts, faint.map((n) => n.target));
      const left = faint.filter((n, i) => !painted[i] || (painted[i].ratio < n.expected && !isDesignPair(painted[i])));
      const painting = (n) => painted[faint.indexOf(n)];
      const shown = (n) => (painting(n) ? `${painting(n).fg} on ${painting(n).bg} (${painting(n).ratio.toFixed(2)}) as painted` : `${n.fg} on ${n.bg} (${n.ratio})`);
      if (left.length) lines.push(`${where}: color-contrast on ${left.map((n) => `${shown(n)} "${n.text}"`).join(' | ')}`);
      continue;
    }
    lines.push(`${where}: ${v.id} (${v.impact}) on ${v.nodes.slice(0, 3).map((n) => n.html.slice(0, 200)).join(' | ')}`);
  }
  return lines;
}

// axeFindings as a check of the screen walk, which names the screen, the width and the mode.
export const axeCheck = (page) => axeFindings(page, 'axe');

// Waits until no transition or finite animation runs on the page, so that colours are measured
// at rest rather than halfway through a change.
export async function settled(page) {
  await page.waitForFunction(() =>
    document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getTiming().iterations === Infinity),
  );
}
