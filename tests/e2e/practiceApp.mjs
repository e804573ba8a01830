// What the practice browser tests share: the real program on a copy of the resources with extra
// home tiles that open practice screens, and ways to move around it.
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { openApp, artifacts, here, choice } from './harness.mjs';
import { css } from './cssClasses.mjs';

export { closeCelebrationIfShown } from './harness.mjs';

const repo = path.resolve(here, '..', '..');

// A copy of the resources whose home shows `tiles` ({ icon, key, target, open }) first.
export function practiceResources(tiles) {
  const dir = mkdtempSync(path.join(tmpdir(), 'qb-practice-res-'));
  cpSync(path.join(repo, 'resources'), dir, { recursive: true });
  const file = path.join(dir, 'content.json');
  const content = JSON.parse(readFileSync(file, 'utf8'));
  content.subjects.unshift(...tiles);
  writeFileSync(file, JSON.stringify(content));
  return { dir, content };
}

export const button = (page, name) => page.getByRole('button', { name, exact: true });
export const byId = (page, id) => page.locator(`[data-testid="${id}"]`);
export const top = (page) => page.locator(css`.tabc .nav > .page`).last();

// The program on `resources` over `dataDir`, a page on it: `stop()` ends it once the test is
// done (and checks the page logged no error), `abort()` after a failure.
export async function startOn(resources, dataDir) {
  const { page, finish, close } = await openApp({
    dataDir,
    env: { QUILLBROOK_RESOURCES: resources, QUILLBROOK_NODE_MODULES: path.join(repo, 'node_modules') },
  });
  return { page, stop: finish, abort: close };
}

export async function shot(page, name) {
  await page.waitForTimeout(450);
  await page.screenshot({ path: path.join(artifacts, `${name}.png`) });
}

const settingsTab = (page) => page.getByRole('tab', { name: /^(Nastavení|Settings)$/ });
const subjectsTab = (page) => page.getByRole('tab', { name: /^(Předměty|Subjects)$/ });

// A choice in the settings by its label: a colour mode ('Světlý', 'Tmavý', 'Light', 'Dark') or
// the interface language ('Čeština', 'English'); then back to the first tab.
export async function setting(page, label) {
  await goHome(page);
  await settingsTab(page).click();
  await choice(page, label).click();
  await page.waitForTimeout(300);
  await subjectsTab(page).click();
}
export const colourMode = setting;
export const uiLanguage = setting;

export async function goHome(page) {
  for (let d = await page.evaluate(() => (history.state && history.state.qb) || 0); d > 0; d--) {
    await page.goBack();
    await page.waitForFunction((before) => ((history.state && history.state.qb) || 0) < before, d);
  }
}

export async function openTile(page, name) {
  await goHome(page);
  await subjectsTab(page).click();
  await page.getByText(name, { exact: true }).first().click();
}
