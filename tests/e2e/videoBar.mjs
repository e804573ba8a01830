// The video player's time bar, driven by the mouse as a learner drags it.

// Drags the time bar's thumb to a fraction of its width.
export async function scrubTo(page, fraction) {
  const box = await page.getByTestId('video-scrubber').boundingBox();
  const x = box.x + Math.max(1, Math.min(box.width - 1, box.width * fraction));
  const y = box.y + box.height / 2;
  await page.mouse.move(x - 4, y);
  await page.mouse.down();
  await page.mouse.move(x, y, { steps: 3 });
  await page.mouse.up();
}

// The fraction of the bar where the first checkpoint mark sits (the marks are drawn on one of
// the bar's canvases).
export async function firstCheckpointMark(page) {
  return page.evaluate(() => {
    const bar = document.querySelector('[data-testid="video-scrubber"]');
    const width = bar.getBoundingClientRect().width;
    for (const p of bar.querySelectorAll('svg path')) {
      const d = p.getAttribute('d') || '';
      if (/Z\s*$/i.test(d) && (d.match(/L/g) || []).length === 3) return parseFloat(d.slice(1)) / width;
    }
    return null;
  });
}
