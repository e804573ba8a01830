// The layout and accessibility walk over every screen the route tour reaches, spread over four
// test files so that the runner's workers share it. Each share shows its screens at a phone and
// a desktop width, half in the light mode and half in the dark, and fails on a word split across
// lines, a chip's or figure's text wrapped, a text beyond its box without an ellipsis, a view
// painted over a later one of its stack, or anything axe-core finds beyond the design's colour
// pairs (one axe run per screen and width), naming the screen and the element. The last share walks in
// English, the others in Czech, the language with the longer words.
import { walkScreens, tourScreens, share } from './screenWalk.mjs';
import { layoutChecks } from './layoutChecks.mjs';
import { axeCheck } from './axeFindings.mjs';
import { assertEqual } from './harness.mjs';

export function walkShare(part, parts) {
  const lang = part === parts - 1 ? 'en' : 'cs';
  return {
    name: `every screen of the tour lays out its texts and layers and passes axe-core (share ${part + 1} of ${parts}, ${lang})`,
    run: async () => {
      const screens = share(tourScreens(), part, parts);
      const { problems } = await walkScreens(screens, { checks: [...layoutChecks, axeCheck], lang });
      assertEqual(problems.join('\n'), '', `layout and axe problems on ${screens.length} screens`);
    },
  };
}
