// Shown over the window while the program does not answer; the page keeps trying and takes
// the notice down when the same program answers again. A program started anew listens at a
// new address and opens a window of its own, so that is what the notice says. The page cannot
// ask the stopped program for its texts, so both languages travel here.
import { root } from './root.js';

const stoppedTexts = {
  cs: ['Quillbrook se zastavil', 'Spusť Quillbrook znovu, otevře se v novém okně. Tohle okno pak můžeš zavřít.'],
  en: ['Quillbrook has stopped', 'Start Quillbrook again and it opens in a new window. You can close this one.'],
};
let stoppedNotice = null;

export function showStopped() {
  if (stoppedNotice) return;
  const [title, hint] = stoppedTexts[document.documentElement.lang] || stoppedTexts.cs;
  stoppedNotice = document.createElement('div');
  stoppedNotice.className = 'qb-stopped';
  stoppedNotice.setAttribute('role', 'alertdialog');
  stoppedNotice.setAttribute('aria-modal', 'true');
  stoppedNotice.setAttribute('aria-labelledby', 'qb-stopped-title');
  stoppedNotice.setAttribute('aria-describedby', 'qb-stopped-hint');
  stoppedNotice.setAttribute('tabindex', '-1');
  const box = document.createElement('div');
  const heading = document.createElement('h2');
  heading.id = 'qb-stopped-title';
  heading.textContent = title;
  const text = document.createElement('p');
  text.id = 'qb-stopped-hint';
  text.textContent = hint;
  box.append(heading, text);
  stoppedNotice.append(box);
  root.setAttribute('inert', '');
  document.body.append(stoppedNotice);
  stoppedNotice.focus();
}

export function hideStopped() {
  if (!stoppedNotice) return;
  stoppedNotice.remove();
  stoppedNotice = null;
  root.removeAttribute('inert');
}
