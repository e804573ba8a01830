// The test screen in a real browser: what only a browser shows.
import path from 'node:path';
import { withApp, testScreenPath, artifacts, assert, assertEqual, drawnIn, animationsEnded } from './harness.mjs';
import { css } from './cssClasses.mjs';

// The test screen, once its first update is on the page.
const withScreen = (run, { reducedMotion = 'no-preference' } = {}) =>
  withApp(
    async (page) => {
      await page.getByText('Taps: 0').waitFor();
      await run(page);
    },
    { binary: testScreenPath(), context: { reducedMotion } },
  );

const text = (page, value) => page.getByText(value, { exact: true });

export const tests = [
  {
    name: 'a tap updates the page',
    run: () =>
      withScreen(async (page) => {
        await page.getByRole('button', { name: 'Add', exact: true }).click();
        await text(page, 'Taps: 1').waitFor();
        await page.getByRole('button', { name: 'Add', exact: true }).click();
        await text(page, 'Taps: 2').waitFor();
        // A disabled button takes no taps.
        await page.getByRole('button', { name: 'Disabled' }).click({ force: true });
        await page.waitForTimeout(150);
        await text(page, 'Taps: 2').waitFor();
      }),
  },
  {
    name: 'typing keeps the caret while a timer updates other text',
    run: () =>
      withScreen(async (page) => {
        const field = page.getByPlaceholder('Type here');
        await field.click();
        await page.keyboard.type('abcd', { delay: 30 });
        await text(page, 'You typed: abcd').waitFor();
        for (let i = 0; i < 2; i++) await page.keyboard.press('ArrowLeft');
        const ticksBefore = await page.getByText(/^Ticks: /).textContent();
        await page.waitForTimeout(400); // about ten updates of the ticker
        const ticksAfter = await page.getByText(/^Ticks: /).textContent();
        assert(ticksBefore !== ticksAfter, 'the ticker moved while the field had focus');
        await page.keyboard.type('XY', { delay: 60 });
        await text(page, 'You typed: abXYcd').waitFor();
        assertEqual(await field.inputValue(), 'abXYcd', 'field value');
        assertEqual(await field.evaluate((el) => el.selectionStart), 4, 'caret after the typed letters');
        assert(await field.evaluate((el) => el === document.activeElement), 'the field kept the focus');
      }),
  },
  {
    name: 'a focused field keeps its focus, caret and page state while rows come, go and move around it',
    run: () =>
      withScreen(async (page) => {
        const card = page.locator('[data-testid="reordering"]');
        const rowOrder = () => card.evaluate((el) => [...el.querySelectorAll('input')].map((input) => input.placeholder.slice(5)).join(''));
        const field = page.getByPlaceholder('Note c');
        await field.click();
        // State the page keeps in the element itself, which a fresh element would not have.
        await field.evaluate((el) => (el.qbMark = 'kept'));
        const steps = [
          ['+', 'n1abcde'],
          ['^', 'cn1abde'],
          ['-', 'cn1abd'],
          ['+', 'n2cn1abd'],
        ];
        let typed = '';
        for (const [key, order] of steps) {
          await page.keyboard.type(key);
          typed += key;
          await page.waitForFunction(([sel, want]) => [...document.querySelectorAll(sel)].map((i) => i.placeholder.slice(5)).join('') === want, ['input[placeholder^="Note "]', order]);
          const state = await field.evaluate((el) => ({ focused: el === document.activeElement, mark: el.qbMark, value: el.value, caret: el.selectionStart }));
          assertEqual(JSON.stringify(state), JSON.stringify({ focused: true, mark: 'kept', value: typed, caret: typed.length }), `after ${key}`);
        }
        assertEqual(await rowOrder(), 'n2cn1abd', 'rows in order');
        // What the updates left is what the whole page holds after a reload.
        const updated = await card.evaluate((el) => el.outerHTML);
        await page.reload();
        await page.getByPlaceholder('Note n2').waitFor();
        assertEqual(await card.evaluate((el) => el.outerHTML), updated, 'the card after a reload');
      }),
  },
  {
    name: 'a sheet opens and every way of dismissing it clears its binding',
    run: () =>
      withScreen(async (page) => {
        const open = async () => {
          await page.getByRole('button', { name: 'Open sheet' }).click();
          await page.getByRole('dialog').getByText('In the sheet').waitFor();
          await text(page, 'Sheet: open').waitFor({ state: 'attached' });
        };
        const closed = async (how, dismissals) => {
          await page.getByRole('dialog').waitFor({ state: 'detached' });
          await text(page, 'Sheet: closed').waitFor({ state: 'attached' });
          await text(page, 'Sheet dismissals: ' + dismissals).waitFor({ state: 'attached' });
        };
        await open();
        await page.getByRole('dialog').getByRole('button', { name: 'Close' }).click();
        await closed('close button', 0);

        await open();
        await page.keyboard.press('Escape');
        await closed('Escape', 1);

        await open();
        await page.mouse.click(200, 40); // on the scrim above the medium sheet
        await closed('click outside', 2);

        await open();
        const sheet = page.locator(css`.sheet`);
        const box = await sheet.boundingBox();
        await page.mouse.move(box.x + box.width / 2, box.y + 10);
        await page.mouse.down();
        for (let dy = 10; dy <= 200; dy += 20) await page.mouse.move(box.x + box.width / 2, box.y + 10 + dy);
        await page.mouse.up();
        await closed('swipe down', 3);
      }),
  },
  {
    name: 'an item sheet, an alert and a dialog report through their bindings',
    run: () =>
      withScreen(async (page) => {
        await page.getByRole('button', { name: 'Open detail' }).click();
        await page.getByRole('dialog').getByText('Detail: Notes').waitFor();
        await page.keyboard.press('Escape');
        await text(page, 'Detail: none').waitFor({ state: 'attached' });

        await page.getByRole('button', { name: 'Show alert' }).click();
        const alert = page.getByRole('alertdialog');
        await alert.getByText('This cannot be undone.').waitFor();
        await alert.getByRole('button', { name: 'Delete' }).click();
        await text(page, 'Alert answer: deleted').waitFor({ state: 'attached' });

        await page.getByRole('button', { name: 'Show dialog' }).click();
        const download = page.waitForEvent('download');
        await page.getByRole('alertdialog').getByRole('button', { name: 'Download as text' }).click();
        assertEqual((await download).suggestedFilename(), 'notes.txt', 'downloaded file');
      }),
  },
  {
    name: "the browser's back button pops the path",
    run: () =>
      withScreen(async (page) => {
        await page.getByRole('button', { name: 'Open lesson' }).click();
        await page.getByRole('heading', { name: 'Lesson 1' }).waitFor();
        assertEqual(await page.getByRole('tablist').count(), 0, 'the tab bar hides on a lesson');
        await page.getByRole('button', { name: 'Next lesson' }).click();
        await page.getByRole('heading', { name: 'Lesson 2' }).waitFor();
        await page.goBack();
        await page.getByRole('heading', { name: 'Lesson 1' }).waitFor();
        // The back button is named after the page it returns to.
        await page.getByRole('button', { name: 'Quillbrook UI', exact: true }).click();
        await page.getByRole('heading', { name: 'Quillbrook UI' }).waitFor();
        await page.getByRole('tablist').waitFor();
        await page.getByRole('button', { name: 'Open lesson' }).click();
        await page.getByRole('heading', { name: 'Lesson 1' }).waitFor();
        await page.goBack();
        await page.getByRole('heading', { name: 'Quillbrook UI' }).waitFor();
      }),
  },
  {
    name: 'a 0.04 s timer updates the page',
    // How evenly it updates is measured by bench/ui_ticks.mjs.
    run: () =>
      withScreen(async (page) => {
        const ticksAtLeast = (n) =>
          page.waitForFunction(
            (least) => [...document.querySelectorAll('#qb-root *')].some((el) => Number(/^Ticks: (\d+)$/.exec(el.textContent)?.[1]) >= least),
            n,
          );
        await ticksAtLeast(1);
        await ticksAtLeast(10);
      }),
  },
  {
    name: 'reduce motion in the browser reaches the views and shows end states at once',
    run: () =>
      withScreen(
        async (page) => {
          await text(page, 'Reduce motion: on').waitFor();
          await page.getByRole('button', { name: 'Show feedback' }).click();
          const banner = page.getByText('Correct, well done');
          await banner.waitFor();
          const animating = await page.evaluate(() => document.querySelectorAll('[data-enter]').length);
          assertEqual(animating, 0, 'no entrance animation with reduce motion');
        },
        { reducedMotion: 'reduce' },
      ),
  },
  {
    name: 'without reduce motion the feedback enters with its transition',
    run: () =>
      withScreen(async (page) => {
        await text(page, 'Reduce motion: off').waitFor();
        // The animation is recorded as it starts: on a busy machine it may be over before the
        // page could be asked what it is playing.
        await page.evaluate(() => {
          window.__entered = [];
          document.addEventListener(
            'animationstart',
            (event) => event.target.closest('[data-enter]') && window.__entered.push(event.animationName),
            true,
          );
        });
        await page.getByRole('button', { name: 'Show feedback' }).click();
        await page.getByText('Correct, well done').waitFor();
        await page.waitForFunction(() => window.__entered.length > 0);
        assertEqual(await page.evaluate(() => window.__entered[0]), 'qb-enter', 'entrance animation');
        // Leaving, it plays the same transition backwards before it goes.
        await page.waitForTimeout(600);
        await page.getByRole('button', { name: 'Hide feedback' }).click();
        await page.waitForSelector(css`.qb-exiting`, { state: 'attached', timeout: 2000 });
        await page.getByText('Correct, well done').waitFor({ state: 'detached' });
        // The app's own flag turns it off as well.
        await page.getByRole('switch', { name: 'Reduce motion in the app' }).click();
        await text(page, 'Reduce motion: on').waitFor();
      }),
  },
  {
    name: 'gestures, keyboard shortcuts, pages and measured views',
    run: () =>
      withScreen(async (page) => {
        // The tappable frame around the label, 240 by 96 points.
        const grid = page.locator('[data-t]', { has: page.getByText('Tap a cell', { exact: true }) }).last();
        await grid.scrollIntoViewIfNeeded();
        const box = await grid.boundingBox();
        await page.mouse.click(box.x + 130, box.y + 70);
        await text(page, 'Cell: 2,2').waitFor();

        const dragPad = page.locator('[data-drag]', { has: page.getByText('Drag me', { exact: true }) }).last();
        await dragPad.scrollIntoViewIfNeeded();
        const pad = await dragPad.boundingBox();
        await page.mouse.move(pad.x + 20, pad.y + 20);
        await page.mouse.down();
        for (let i = 1; i <= 5; i++) await page.mouse.move(pad.x + 20 + 10 * i, pad.y + 20 + 4 * i);
        await page.mouse.up();
        await text(page, 'Drag: ended 50,20').waitFor();

        await page.locator('body').click({ position: { x: 5, y: 5 } });
        await page.keyboard.press('Control+s');
        await text(page, 'Saved: 1').waitFor();

        await page.getByRole('button', { name: 'Next page' }).click();
        await text(page, 'Page 2 of 3').waitFor();
        // A mouse drags the pages along.
        const pager = page.locator('[data-pager]');
        await pager.scrollIntoViewIfNeeded();
        const pages = await pager.boundingBox();
        await page.mouse.move(pages.x + pages.width - 20, pages.y + pages.height / 2);
        await page.mouse.down();
        for (let i = 1; i <= 6; i++) await page.mouse.move(pages.x + pages.width - 20 - 30 * i, pages.y + pages.height / 2);
        await page.mouse.up();
        await text(page, 'Page 3 of 3').waitFor();

        await page.getByText(/^Measured width: [1-9]/).waitFor();
        await page.waitForFunction((paths) => document.querySelectorAll(paths).length >= 8, css`svg.cv path`);

        await page.getByRole('button', { name: 'Scroll to end' }).click();
        await page.waitForFunction((texts) => {
          const end = [...document.querySelectorAll(texts)].find((el) => el.textContent === 'End of the screen');
          const r = end.getBoundingClientRect();
          return r.bottom <= window.innerHeight && r.top >= 0;
        }, css`.t`);
      }),
  },
  {
    name: 'views keep the sizes they ask for',
    run: () =>
      withScreen(async (page) => {
        await page.evaluate(() => document.fonts.ready);
        await page.locator('[aria-label="fit-lines"]').scrollIntoViewIfNeeded();
        // The ticker updates the page every 40 ms, so every measure below has been redone on
        // updates many times over: the sizes must not drift from one update to the next.
        await page.waitForTimeout(300);
        const measure = () =>
          page.evaluate(() => {
            const b = (label) => document.querySelector(`[aria-label="${label}"]`).getBoundingClientRect();
            const mid = (r) => [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
            // A text's size now, and the width it would take unshrunk at the size the screen asks.
            const font = (label, asked) => {
              const el = document.querySelector(`[aria-label="${label}"]`);
              const copy = el.cloneNode(true);
              for (const name of ['id', 'aria-label', 'data-fit']) copy.removeAttribute(name);
              Object.assign(copy.style, { fontSize: asked + 'px', position: 'absolute', width: 'auto', maxWidth: 'none' });
              document.body.appendChild(copy);
              const natural = copy.getBoundingClientRect().width;
              copy.remove();
              return {
                size: parseFloat(getComputedStyle(el).fontSize),
                overflow: el.scrollWidth - el.clientWidth,
                overflowDown: el.scrollHeight - el.clientHeight,
                natural,
              };
            };
            return {
              heightText: b('fixed-height-text'), heightRow: b('fixed-height-row'),
              widthText: b('fixed-width-text'), widthRow: b('fixed-width-row'),
              icon: b('row-icon'), canvas: b('row-canvas'), bar: b('row-bar'), row: b('icon-row'),
              bottomIcon: b('bottom-icon'), bottomRow: b('bottom-row'),
              trailingIcon: b('trailing-icon'), column: b('trailing-column'),
              stackedIcon: mid(b('stacked-icon')), iconStack: mid(b('icon-stack')),
              overlayBar: b('overlay-bar'), overlayHost: b('overlay-host'),
              stackBar: b('stack-bar'), stackHost: b('stack-host'), rowText: b('row-text'),
              sizes: b('sizes-stack'), lastText: b('fit-lines'),
              share: {
                host: b('share-host'), text: b('share-text'), shape: b('share-shape'), row: b('share-row'), scroll: b('share-scroll'),
                scrolls: (() => {
                  const el = document.querySelector('[aria-label="share-scroll"]');
                  return el.scrollHeight - el.clientHeight;
                })(),
              },
              fits: font('fit-fits', 26), shrinks: font('fit-shrinks', 26), floor: font('fit-floor', 26),
              lines: font('fit-lines', 26),
              // Would the text of two lines still fit a little larger?
              linesLarger: (() => {
                const el = document.querySelector('[aria-label="fit-lines"]');
                const fitted = el.style.fontSize;
                el.style.fontSize = parseFloat(getComputedStyle(el).fontSize) * 1.05 + 'px';
                const overflow = el.scrollHeight - el.clientHeight;
                el.style.fontSize = fitted;
                return overflow;
              })(),
              line: parseFloat(getComputedStyle(document.querySelector('[aria-label="fixed-width-text"]')).lineHeight),
              mid: { icon: mid(b('row-icon'))[1], canvas: mid(b('row-canvas'))[1], row: mid(b('icon-row'))[1] },
            };
          });
        const m = await measure();
        const any = Infinity;
        // [what, measured, expected value or [lowest, highest]]
        const cases = [
          ['text fixed in height stays inside its row', m.heightText.right - m.heightRow.right, [-any, 0.5]],
          ['text fixed in height wraps onto lines', m.heightText.height / m.line, [1.9, any]],
          ['text fixed in width keeps one line', m.widthText.height, m.line],
          ['text fixed in width does not shrink', m.widthText.right - m.widthRow.right, [1, any]],
          ['icon in a row is centred across it', m.mid.icon - m.mid.row, 0],
          ['icon in a row keeps its height', m.icon.height, 16],
          ['canvas in a row is centred across it', m.mid.canvas - m.mid.row, 0],
          ['bar in a row spans its height', m.bar.height - m.row.height, 0],
          ['bar in a row keeps its width', m.bar.width, 3],
          ['icon in a bottom-aligned row sits at the bottom', m.bottomIcon.bottom - m.bottomRow.bottom, 0],
          ['icon in a trailing column sits at the trailing edge', m.trailingIcon.right - m.column.right, 0],
          ['icon in a stack is centred across', m.stackedIcon[0] - m.iconStack[0], 0],
          ['icon in a stack is centred down', m.stackedIcon[1] - m.iconStack[1], 0],
          ['overlaid bar keeps its width', m.overlayBar.width, 3],
          ['overlaid bar sits at the leading edge', m.overlayBar.left - m.overlayHost.left, 0],
          ['overlaid bar spans the height', m.overlayBar.height - m.overlayHost.height, 0],
          ['bar in a stack keeps its width', m.stackBar.width, 3],
          ['bar in a stack sits at the leading edge', m.stackBar.left - m.stackHost.left, 0],
          ['bar in a stack spans the height', m.stackBar.height - m.stackHost.height, 0],
          // In a scrolling stack, views that fill take the height of their content.
          ['row with a bar in a scrolling stack is as tall as its text', m.row.height - m.rowText.height, 0],
          ['row with a bar ends a spacing above the next view', m.bottomRow.top - m.row.bottom, 12],
          ['stack with a bar is one line tall', m.stackHost.height, m.line],
          ['stack with a bar ends a spacing above the next view', m.share.host.top - m.stackHost.bottom, 12],
          ['card holding views that fill ends with its last view', m.sizes.bottom - m.lastText.bottom, 0],
          // In a stack of fixed height they share what the text leaves, a scroll view too.
          ['stack of fixed height keeps its height', m.share.host.height, 240],
          ['shape takes an equal share', m.share.shape.height, (240 - m.share.text.height - 3 * 8) / 3],
          ['row with a bar takes an equal share', m.share.row.height, (240 - m.share.text.height - 3 * 8) / 3],
          ['scroll view takes an equal share', m.share.scroll.height, (240 - m.share.text.height - 3 * 8) / 3],
          ['scroll view ends with the stack', m.share.scroll.bottom - m.share.host.bottom, 0],
          ['scroll view shrinks below its content', m.share.scrolls, [20, any]],
          ['text that fits keeps its own size', m.fits.size, 26],
          ['shrinking text is scaled from its own size to its 200 wide frame', m.shrinks.size, 26 * Math.max(0.6, 200 / m.shrinks.natural)],
          ['shrinking text fits its frame', m.shrinks.overflow, [-any, 1]],
          ['shrinking text stops at its smallest size', m.floor.size, [26 * 0.9 - 0.05, 26 * 0.9 + 0.05]],
          // At 26 the text takes three lines of its 200 wide frame; it may take two.
          ['text of two lines shrinks', m.lines.size, [13, 25]],
          ['text of two lines fits them', m.lines.overflowDown, [-any, 1]],
          ['text of two lines shrinks no more than it must', m.linesLarger, [1, any]],
        ];
        const failures = [];
        for (const [what, got, want] of cases) {
          const [low, high] = Array.isArray(want) ? want : [want - 0.5, want + 0.5];
          if (!(got >= low && got <= high)) failures.push(`${what}: got ${got}, want ${JSON.stringify(want)}`);
        }
        assertEqual(failures.join('\n'), '', 'sizes');
        // A new size from the program replaces the fitted one, and fitting starts from it.
        await page.getByRole('radio', { name: 'Hard' }).click();
        await page.waitForFunction(() => getComputedStyle(document.querySelector('[aria-label="fit-fits"]')).fontSize === '28px');
        await page.waitForTimeout(300);
        const again = await measure();
        assertEqual(again.fits.size, 28, 'text that fits at its new size');
        assertEqual(again.floor.size.toFixed(2), (28 * 0.9).toFixed(2), 'shrunk text from its new size');
      }),
  },
  {
    name: 'texts holding markup are shown as text and never run',
    run: () =>
      withScreen(async (page) => {
        await page.getByText('<script>window.__pwned = 1</script>', { exact: true }).waitFor();
        await page.getByText('<img src=x onerror="window.__pwned = 2">', { exact: true }).waitFor();
        assertEqual(await page.evaluate(() => window.__pwned), undefined, 'no injected script ran');
        assertEqual(await page.locator('#qb-root img, #qb-root script').count(), 0, 'no injected elements');
      }),
  },
  {
    name: 'screenshots of the test screen in light and dark',
    run: () =>
      withScreen(async (page) => {
        const title = page.getByRole('heading', { name: 'Quillbrook UI' });
        const ink = () => title.evaluate((el) => getComputedStyle(el).color);
        await page.evaluate(() => document.fonts.ready);
        await drawnIn(page, 'light');
        await title.waitFor();
        await animationsEnded(page);
        const lightInk = await ink();
        await page.screenshot({ path: path.join(artifacts, 'screen-light.png'), fullPage: false });
        await page.getByRole('switch', { name: 'Dark mode' }).click();
        await drawnIn(page, 'dark');
        await page.getByRole('switch', { name: 'Dark mode', checked: true }).waitFor();
        await animationsEnded(page);
        assert((await ink()) !== lightInk, 'the title is inked for the dark: ' + lightInk);
        await page.screenshot({ path: path.join(artifacts, 'screen-dark.png'), fullPage: false });
        await page.getByRole('button', { name: 'Open sheet' }).click();
        await page.getByRole('dialog').getByText('In the sheet').waitFor();
        await animationsEnded(page);
        await page.screenshot({ path: path.join(artifacts, 'screen-dark-sheet.png') });
      }),
  },
  {
    name: 'views that overlap paint in their order and an icon keeps its colour on its shape',
    run: () =>
      withScreen(async (page) => {
        await page.locator('[aria-label="icon-on-circle"]').scrollIntoViewIfNeeded();
        const seen = await page.evaluate(() => {
          const el = (label) => document.querySelector(`[aria-label="${label}"]`);
          // What is on top at the middle of a view: the view itself (or something in it)?
          const onTop = (label) => {
            const box = el(label).getBoundingClientRect();
            const hit = document.elementFromPoint(box.left + Math.min(box.width / 2, 40), box.top + box.height / 2);
            return el(label).contains(hit);
          };
          const first = el('pulled-stack').firstElementChild.getBoundingClientRect();
          const second = el('pulled-second').getBoundingClientRect();
          const icon = getComputedStyle(el('icon-on-circle'));
          const shape = getComputedStyle(el('icon-on-circle').parentElement);
          return {
            faded: onTop('over-faded'),
            bordered: onTop('over-bordered'),
            pulled: onTop('pulled-second'),
            overlap: first.bottom - second.top,
            iconPaint: icon.backgroundColor,
            iconColor: icon.color,
            iconMask: icon.maskImage !== 'none' || icon.webkitMaskImage !== 'none',
            iconSize: el('icon-on-circle').getBoundingClientRect().width,
            shapeFill: shape.backgroundColor,
            shapeSize: el('icon-on-circle').parentElement.getBoundingClientRect().width,
          };
        });
        // [what, seen, expected]
        const cases = [
          ['a text over a faded layer is on top', seen.faded, true],
          ['a text over a bordered layer is on top', seen.bordered, true],
          ['a view pulled up by negative spacing is on top', seen.pulled, true],
          ['negative spacing overlaps the views by its length', Math.round(seen.overlap), 10],
          ["the icon paints in its own colour", seen.iconPaint, seen.iconColor],
          ['the icon is drawn through its mask', seen.iconMask, true],
          ['the icon is as large as its font, not its frame', seen.iconSize < 20, true],
          ['the circle is drawn behind the icon', seen.shapeFill, 'rgb(255, 255, 255)'],
          ['the circle keeps its frame', seen.shapeSize, 32],
        ];
        const wrong = cases.filter(([, actual, expected]) => actual !== expected);
        assertEqual(wrong.map(([what, actual, expected]) => `${what}: ${actual} (expected ${expected})`).join('\n'), '', 'overlap and icon cases');
      }),
  },
];
