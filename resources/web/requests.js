// What an update asks of the browser besides its markup: views to scroll into sight, links to
// open in a new tab and files to download.
export function carryOutRequests(update) {
  for (const [id, block, smooth] of update.scroll || []) {
    const el = document.getElementById(id);
    if (el) el.scrollIntoView({ block, inline: 'nearest', behavior: smooth ? 'smooth' : 'auto' });
  }
  for (const url of update.open || []) window.open(url, '_blank', 'noopener,noreferrer');
  for (const [url, name] of update.dl || []) {
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.rel = 'noopener';
    document.body.appendChild(a);
    a.click();
    a.remove();
  }
}
