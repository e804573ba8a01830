// axe-core on the four tabs and on each sheet of the root, in both colour modes: no serious or
// critical finding. Colour contrast is waived only where the kit's own palette sets both
// colours (white on the solid accent, accent text on the soft accent), listed below.
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startApp, programPath, collectPageErrors, launchBrowser, assertEqual } from './harness.mjs';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The kit's colour pairs below 4.5:1, by the class of the element axe reports. Only a
// colour-contrast finding on one of these is waived.
const kitContrastPairs = [
  { name: 'white on the solid accent', selector: /\.(btn|cta|pill|badge)/ },
  { name: 'accent text on the soft accent', selector: /\.(chip|kick|soft)/ },
];

const tabs = ['Předměty', 'Pokrok', 'Nastavení', 'Hledat'];
const sheets = [
  { opener: 'Tvoje série', title: 'Tvoje série' },
  { opener: 'Žebříček', title: 'Žebříček' },
  { opener: 'Zeptat se asistenta', title: 'Quill AI' },
  { opener: 'Typ školy', title: 'Typ školy' },
  { opener: 'Průvodce', title: 'Průvodce aplikací' },
  { opener: 'Videa', title: 'Videa' },
];

async function findings(page, where) {
  await page.addScriptTag({ path: axeScript });
  const result = await page.evaluate(async () => {
    const run = await window.axe.run(document, { resultTypes: ['violations'] });
    return run.violations.map((v) => ({ id: v.id, impact: v.impact, targets: v.nodes.map((n) => n.target.join(' ')), html: v.nodes.map((n) => n.html) }));
  });
  const blocking = [];
  for (const v of result) {
    if (v.impact !== 'serious' && v.impact !== 'critical') continue;
    if (v.id === 'color-contrast') {
      const left = v.html.filter((html) => !kitContrastPairs.some((pair) => pair.selector.test(html)));
      if (left.length === 0) continue;
      blocking.push(`${where}: color-contrast on ${left.join(' | ')}`);
      continue;
    }
    blocking.push(`${where}: ${v.id} (${v.impact}) on ${v.html.slice(0, 3).join(' | ')}`);
  }
  return blocking;
}

export const tests = [
  {
    name: 'axe-core finds nothing serious on the tabs and the sheets in both modes',
    run: async () => {
      const dataDir = mkdtempSync(path.join(tmpdir(), 'qb-axe-data-'));
      const runtimeDir = mkdtempSync(path.join(tmpdir(), 'qb-axe-run-'));
      const app = await startApp(programPath(), { dataDir, env: { XDG_RUNTIME_DIR: runtimeDir } });
      const browser = await launchBrowser();
      try {
        const page = await (await browser.newContext({ viewport: { width: 390, height: 844 } })).newPage();
        const errors = collectPageErrors(page);
        await page.goto(app.url);
        await page.getByRole('button', { name: 'Přeskočit', exact: true }).click();
        await page.getByRole('dialog').waitFor({ state: 'detached' });
        const problems = [];
        for (const [mode, label] of [['light', 'Světlý'], ['dark', 'Tmavý']]) {
          await page.getByRole('tab', { name: 'Nastavení', exact: true }).click();
          await page.getByRole('button', { name: label, exact: true }).click();
          for (const tab of tabs) {
            await page.getByRole('tab', { name: tab, exact: true }).click();
            await page.waitForTimeout(300);
            problems.push(...(await findings(page, `${mode} ${tab}`)));
          }
          await page.getByRole('tab', { name: 'Předměty', exact: true }).click();
          for (const sheet of sheets) {
            await page.getByRole('button', { name: sheet.opener, exact: true }).click();
            await page.getByRole('dialog').waitFor();
            await page.waitForTimeout(400);
            problems.push(...(await findings(page, `${mode} sheet ${sheet.title}`)));
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'detached' });
          }
        }
        assertEqual(problems.join('\n'), '', 'axe findings');
        assertEqual(errors.join('\n'), '', 'errors on the page');
      } finally {
        await browser.close();
        await app.stop();
        rmSync(dataDir, { recursive: true, force: true });
        rmSync(runtimeDir, { recursive: true, force: true });
      }
    },
  },
];
