// What assistive technology reads from the frame beyond the program's markup: the page's
// language, each dialog's name and its focus on opening and closing, and the tab list as one
// stop for the Tab key.
import { root } from './root.js';

// What opened each sheet or alert still on the page, by the opener's element id, so that
// closing it gives the focus back.
const openers = new Map();

export function syncAccessibility() {
  const tagged = root.querySelector('[data-lang]');
  if (tagged && document.documentElement.lang !== tagged.dataset.lang) document.documentElement.lang = tagged.dataset.lang;
  for (const dialog of root.querySelectorAll('[role="dialog"], [role="alertdialog"]')) {
    // A dialog is named by its title: the first heading inside it, else its first text.
    const title = dialog.querySelector('[role="heading"], .al-t') || dialog.querySelector('.t');
    if (title && title.id) dialog.setAttribute('aria-labelledby', title.id);
    if (!openers.has(dialog.id)) {
      const opener = document.activeElement;
      openers.set(dialog.id, opener && opener !== document.body && opener.id ? opener.id : null);
      if (!dialog.contains(document.activeElement)) {
        dialog.setAttribute('tabindex', '-1');
        const first = dialog.querySelector('button:not([disabled]), input, textarea, [href], [tabindex="0"]');
        (first || dialog).focus({ preventScroll: true });
      }
    } else if (!dialog.hasAttribute('tabindex')) dialog.setAttribute('tabindex', '-1');
  }
  for (const [id, openerId] of openers) {
    if (document.getElementById(id)) continue;
    openers.delete(id);
    const opener = openerId && document.getElementById(openerId);
    if (opener && !opener.closest('[inert]')) opener.focus({ preventScroll: true });
    // A sheet that opened by itself (the first start's tutorial) hands the focus to the tabs.
    else if (document.activeElement === document.body) root.querySelector('[role="tab"][aria-selected="true"]')?.focus({ preventScroll: true });
  }
  // The tab list is one stop for the Tab key; the arrow keys move inside it.
  for (const list of root.querySelectorAll('[role="tablist"]')) {
    for (const tab of list.querySelectorAll('[role="tab"]')) {
      tab.setAttribute('tabindex', tab.getAttribute('aria-selected') === 'true' ? '0' : '-1');
    }
  }
}
