// Speech through the real page: utterances the program has synthesised, played by an audio
// element it drives, with each word reported as it is heard.
import { assert, assertEqual } from './harness.mjs';
import { withScreen, shown, textOf, state } from './mediaScreen.mjs';

export const tests = [
  {
    name: 'a tap speaks Czech, English and German, and each word is heard in order to the end',
    run: () =>
      withScreen(async (page) => {
        const cases = [
          // The emoji before "dál" is two UTF-16 units: a word past it is still found.
          { button: 'Speak Czech', last: 'česky', words: 7 },
          { button: 'Speak English', last: 'café', words: 7 },
          { button: 'Speak German', last: 'Maß', words: 6 },
        ];
        for (const c of cases) {
          // The status still says the last case's "finished" until this tap's update arrives:
          // wait for this utterance to be the one shown before waiting for its finish.
          const before = Number(await textOf(page, 'Utterances: '));
          await page.getByRole('button', { name: c.button }).click();
          await shown(page, 'Utterances: ' + (before + 1));
          await shown(page, 'Speech: finished');
          assertEqual(await textOf(page, 'Word: '), c.last, c.button + ': the last word heard');
          const heard = Number(await textOf(page, 'Words heard: '));
          assert(heard >= c.words, `${c.button}: ${heard} words heard`);
          assertEqual((await state(page, 'Speech audio')).src, null, c.button + ': the finished speech leaves no source');
        }
      }),
  },
  {
    name: 'speech pauses, resumes and stops, and words come as it plays',
    run: () =>
      withScreen(async (page) => {
        await page.getByRole('button', { name: 'Speak the listening text' }).click();
        const words = async () => Number(await textOf(page, 'Words heard: '));
        await page.waitForFunction(() => /Words heard: ([3-9]|\d\d)/.test(document.body.textContent));
        await page.getByRole('button', { name: 'Pause speech' }).click();
        await page.waitForFunction(() => document.querySelector('audio[aria-label="Speech audio"]').paused);
        const held = await words();
        await page.waitForTimeout(600);
        assertEqual(await words(), held, 'no words while paused');
        await page.getByRole('button', { name: 'Resume speech' }).click();
        await page.waitForFunction((n) => Number(/Words heard: (\d+)/.exec(document.body.textContent)[1]) > n + 1, held);
        await page.getByRole('button', { name: 'Stop speech' }).click();
        await shown(page, 'Speech: cancelled');
        assertEqual((await state(page, 'Speech audio')).paused, true, 'stopped speech is silent');
      }),
  },
  {
    name: 'a browser that refuses to play says so: an error, never a silent playing',
    run: () =>
      // The speech card speaks as soon as it is shown, before any gesture, in a page whose
      // audio refuses to play as a browser does that lets only a gesture start sound. (Chromium's
      // switch for that rule is not enough: the window opens through a forwarding page, and
      // Chromium sometimes lets the page it forwards to play.)
      withScreen(
        async (page) => {
          await shown(page, 'Speech: failed: the audio could not be played');
          assertEqual(await textOf(page, 'Words heard: '), '0', 'nothing was heard');
          assertEqual((await state(page, 'Speech audio')).paused, true, 'silent');
        },
        {
          env: { QUILLBROOK_TEST_SPEAK_ON_OPEN: '1' },
          initScript: () => {
            HTMLMediaElement.prototype.play = function () {
              return Promise.reject(new DOMException("play() can only be initiated by a user's gesture.", 'NotAllowedError'));
            };
          },
        },
      ),
  },
];
