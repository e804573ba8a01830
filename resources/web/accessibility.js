// What assistive technology reads from the frame beyond the program's markup: the page's
// language, each dialog's name and its focus on opening and closing, and each tab list and
// radio group as one stop for the Tab key.
import { root } from './root.js';

// What opened each sheet or alert still on the page, by the opener's element id, so that
// closing it gives the focus back.
const openers = new Map();

// Where the focus goes in a dialog that opens: the control the program marks as its main one
// (a player's play button), else its heading, else the dialog itself; never its first control,
// which is often the one that closes or skips it, so that a first Enter or Space would end what
// just opened. An alert offers its buttons, the first of them focused.
function openingFocus(dialog, heading) {
  const main = dialog.querySelector('[data-initial-focus]:not([disabled])');
  if (main) return main;
  if (dialog.getAttribute('role') === 'alertdialog') return dialog.querySelector('button:not([disabled])') || dialog;
  return heading || dialog;
}

export function syncAccessibility() {
  const tagged = root.querySelector('[data-lang]');
  if (tagged && document.documentElement.lang !== tagged.dataset.lang) document.documentElement.lang = tagged.dataset.lang;
  for (const dialog of root.querySelectorAll('[role="dialog"], [role="alertdialog"]')) {
    // A dialog is named by its title: the first heading inside it, else its first text; not
    // one of a part leaving by its exit animation (a step of the tutorial going).
    const staying = (el) => !el.closest('.qb-exiting');
    const heading = [...dialog.querySelectorAll('[role="heading"], .al-t')].find(staying);
    const title = heading || [...dialog.querySelectorAll('.t')].find(staying);
    if (title && title.id) dialog.setAttribute('aria-labelledby', title.id);
    // A sheet's heading takes the focus when the sheet opens, so it keeps a tabindex.
    if (heading && !heading.hasAttribute('tabindex')) heading.setAttribute('tabindex', '-1');
    if (!openers.has(dialog.id)) {
      const opener = document.activeElement;
      openers.set(dialog.id, opener && opener !== document.body && opener.id ? opener.id : null);
      if (!dialog.contains(document.activeElement)) {
        dialog.setAttribute('tabindex', '-1');
        openingFocus(dialog, heading).focus({ preventScroll: true });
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
  // A tab list and a radio group are each one stop for the Tab key: the selected tab; the
  // checked radio button, else the first that can be pressed. The arrow keys move inside
  // (keyboard.js).
  for (const list of root.querySelectorAll('[role="tablist"]')) {
    for (const tab of list.querySelectorAll('[role="tab"]')) {
      tab.setAttribute('tabindex', tab.getAttribute('aria-selected') === 'true' ? '0' : '-1');
    }
  }
  for (const group of root.querySelectorAll('[role="radiogroup"]')) {
    const radios = [...group.querySelectorAll('[role="radio"]')].filter((radio) => radio.closest('[role="radiogroup"]') === group);
    const pressable = radios.filter((radio) => !radio.disabled && radio.getAttribute('aria-disabled') !== 'true');
    const stop = pressable.find((radio) => radio.getAttribute('aria-checked') === 'true') || pressable[0];
    for (const radio of radios) radio.setAttribute('tabindex', radio === stop ? '0' : '-1');
  }
}
