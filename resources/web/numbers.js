// A text marked qb-num whose number changes while its change animates (--qb-tr set, which the
// program leaves out under reduce motion unless the animation runs regardless) shows each
// changed digit leaving and the new one coming in; the rest of the text just changes.

const settledNumbers = new WeakMap();
const pendingRolls = [];

export function noteNumberChange(from, to) {
  if (!from.classList.contains('qb-num')) return;
  const before = settledNumbers.has(from) ? settledNumbers.get(from) : from.textContent;
  if (before !== to.textContent) pendingRolls.push([from, before]);
}

// A number still rolling keeps its digits while an update leaves its text as it is.
export function keepsRolling(from, to) {
  return settledNumbers.has(from) && settledNumbers.get(from) === to.textContent;
}

function digitCell(was, is, falling, timing) {
  const cell = document.createElement('span');
  cell.className = falling ? 'qb-dg qb-dn' : 'qb-dg';
  // Kept on the digit: the next update may take the timing off the text while it rolls.
  cell.style.setProperty('--qb-dg', timing);
  const incoming = document.createElement('span');
  incoming.className = 'qb-dg-in';
  incoming.textContent = is;
  // The leaving digit is drawn by the style sheet, so the text reads the new number only.
  cell.dataset.was = was;
  cell.append(incoming);
  return cell;
}

export function rollNumbers() {
  // One update may morph an element twice (as itself and inside an ancestor): one roll each.
  for (const [el, before] of new Map(pendingRolls.splice(0))) {
    if (el.childElementCount !== 0) continue;
    settledNumbers.delete(el);
    if (!el.isConnected) continue;
    const after = el.textContent;
    const timing = getComputedStyle(el).getPropertyValue('--qb-tr').trim();
    const old = /\d+/.exec(before);
    const now = /\d+/.exec(after);
    if (!timing || !old || !now || old[0] === now[0]) continue;
    const falling = Number(now[0]) < Number(old[0]);
    const parts = [after.slice(0, now.index)];
    // Digits line up from the right: units with units, tens with tens.
    for (let i = 0; i < now[0].length; i++) {
      const fromRight = now[0].length - i;
      const was = old[0].length >= fromRight ? old[0][old[0].length - fromRight] : '';
      parts.push(was === now[0][i] ? was : digitCell(was, now[0][i], falling, timing));
    }
    parts.push(after.slice(now.index + now[0].length));
    settledNumbers.set(el, after);
    el.replaceChildren(...parts);
    const settle = () => {
      if (settledNumbers.get(el) !== after) return;
      settledNumbers.delete(el);
      el.textContent = after;
    };
    el.querySelector('.qb-dg-in').addEventListener('animationend', settle, { once: true });
    setTimeout(settle, 4000);
  }
}
