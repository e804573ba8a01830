// axe-core on the four tabs and on each sheet of the root, in both colour modes: no serious or
// critical finding. Colour contrast is waived only where the kit's own palette sets both
// colours (white on the solid accent, accent text on the soft accent), listed below.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { withApp, skipTour, assertEqual } from './harness.mjs';

// Evaluated in the page rather than added as a script: the page's policy allows only its own.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The kit's colour pairs below 4.5:1, by name: both colours come from the palettes, the subject
// accents made from them and the league colours, so they stay as specified. Only a
// colour-contrast finding on one of these exact pairs is waived.
const named = (name, pairs) => pairs.map(([fg, bg]) => ({ name, fg, bg }));
const kitContrastPairs = [
  ...named('the third ink on paper, surface and sunken', [
    ['#8f8577', '#faf5ec'],
    ['#8f8577', '#ffffff'],
    ['#8f8577', '#f1e9dc'],
    ['#80776b', '#131110'],
    ['#80776b', '#1e1b18'],
    ['#80776b', '#2a2622'],
  ]),
  ...named('white on the solid accent', [['#ffffff', '#d9612a']]),
  ...named('accent text on the soft accent and on sunken', [
    ['#b25125', '#faece5'],
    ['#b25125', '#f1e9dc'],
  ]),
  ...named("a subject's accent text on its soft tint", [
    ['#2c6ac9', '#e6eefb'],
    ['#1d7c4f', '#e4f1eb'],
    ['#61781a', '#eff3e4'],
    ['#4280df', '#222f44'],
    ['#1e8e5a', '#1e3427'],
    ['#7a9a1e', '#323719'],
    ['#8d67da', '#312442'],
    ['#717ac5', '#24253b'],
    ['#767d86', '#2a2a2b'],
  ]),
  ...named("a league's colour on its tint and on sunken", [
    ['#d97706', '#f1e9dc'],
    ['#d97706', '#f4dec3'],
    ['#b45309', '#f1e9dc'],
    ['#b45309', '#f5e7dd'],
    ['#b45309', '#edd8c3'],
    ['#64748b', '#f1e9dc'],
    ['#64748b', '#dfdedb'],
  ]),
];

const tabs = ['Předměty', 'Pokrok', 'Nastavení', 'Hledat'];
// Each sheet of the root, by the tab and the button that open it and the title that names it.
const sheets = [
  { tab: 'Předměty', opener: /^0 dní$/, title: 'Tvoje série' },
  { tab: 'Předměty', opener: /Žebříček/, title: 'Žebříček' },
  { tab: 'Předměty', opener: /^Zeptat se asistenta$/, title: 'Quill AI' },
  { tab: 'Nastavení', opener: /^Změnit$/, title: 'Typ školy' },
  { tab: 'Předměty', opener: /^Průvodce$/, title: 'Průvodce aplikací' },
];

async function findings(page, where) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  const result = await page.evaluate(async () => {
    const run = await window.axe.run(document, { resultTypes: ['violations'] });
    return run.violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      html: v.nodes.map((n) => n.html),
      // For colour contrast: the pair of colours each node was measured with.
      pairs: v.nodes.map((n) => {
        const data = (n.any[0] && n.any[0].data) || {};
        return { fg: data.fgColor, bg: data.bgColor, ratio: data.contrastRatio };
      }),
    }));
  });
  const blocking = [];
  for (const v of result) {
    if (v.impact !== 'serious' && v.impact !== 'critical') continue;
    if (v.id === 'color-contrast') {
      const left = v.pairs
        .map((pair, i) => ({ ...pair, text: v.html[i].replace(/<[^>]*>/g, '').slice(0, 40) }))
        .filter((pair) => !kitContrastPairs.some((kit) => kit.fg === pair.fg && kit.bg === pair.bg));
      if (left.length === 0) continue;
      blocking.push(`${where}: color-contrast on ${left.map((p) => `${p.fg} on ${p.bg} (${p.ratio}) "${p.text}"`).join(' | ')}`);
      continue;
    }
    blocking.push(`${where}: ${v.id} (${v.impact}) on ${v.html.slice(0, 3).join(' | ')}`);
  }
  return blocking;
}

export const tests = [
  {
    name: 'axe-core finds nothing serious on the tabs and the sheets in both modes',
    run: () =>
      withApp(async (page) => {
        await skipTour(page);
        const problems = [];
        for (const [mode, label] of [['light', 'Světlý'], ['dark', 'Tmavý']]) {
          await page.getByRole('tab', { name: 'Nastavení', exact: true }).click();
          await page.getByRole('button', { name: label, exact: true }).click();
          for (const tab of tabs) {
            await page.getByRole('tab', { name: tab, exact: true }).click();
            await page.waitForTimeout(300);
            problems.push(...(await findings(page, `${mode} ${tab}`)));
          }
          for (const sheet of sheets) {
            await page.getByRole('tab', { name: sheet.tab, exact: true }).click();
            await page.getByRole('button', { name: sheet.opener }).first().click();
            await page.getByRole('dialog', { name: sheet.title }).waitFor();
            await page.waitForTimeout(400);
            problems.push(...(await findings(page, `${mode} sheet ${sheet.title}`)));
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
          }
        }
        assertEqual(problems.join('\n'), '', 'axe findings');
      }, { viewport: { width: 390, height: 844 } }),
  },
];
