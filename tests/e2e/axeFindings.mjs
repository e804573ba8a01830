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

// What axe finds on the page beyond the design's colour pairs, one line per rule, each
// starting with `where`: an empty list when the page passes.
export async function axeFindings(page, where) {
  const lines = [];
  for (const v of await axeViolations(page)) {
    if (v.id === 'color-contrast') {
      const left = v.nodes.filter((n) => !isDesignPair(n));
      if (left.length) lines.push(`${where}: color-contrast on ${left.map((n) => `${n.fg} on ${n.bg} (${n.ratio}) "${n.text}"`).join(' | ')}`);
      continue;
    }
    lines.push(`${where}: ${v.id} (${v.impact}) on ${v.nodes.slice(0, 3).map((n) => n.html.slice(0, 200)).join(' | ')}`);
  }
  return lines;
}

// Waits until no transition or finite animation runs on the page, so that colours are measured
// at rest rather than halfway through a change.
export async function settled(page) {
  await page.waitForFunction(() =>
    document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getTiming().iterations === Infinity),
  );
}
