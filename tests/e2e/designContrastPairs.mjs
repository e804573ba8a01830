// The design's colour pairs under 4.5:1 (3:1 for large text), pair by pair: foreground on
// background as axe measures them, named by the design colours they are. The palettes and the
// subject colours are fixed, and an accent is made from its base colour by fixed rules: its text
// colour is the first blend that reads at 4.5:1 on the page's paper (so not always on a card, on
// sunken or on the accent's own soft tint), and white goes on its solid colour from 3:1 up. These
// pairs therefore stay as designed; axeFindings fails on a colour-contrast finding of any other
// pair. The subject pairs are those of every subject colour, made by the accent rules in both
// modes, not only of the subjects a test happens to show.
const named = (name, pairs) => pairs.map(([fg, bg]) => ({ name, fg, bg }));

export const designContrastPairs = [
  // The palette table: the third ink and the surfaces.
  ...named('the third ink (captions, kickers) on paper, surface and sunken', [
    ['#8f8577', '#faf5ec'],
    ['#8f8577', '#ffffff'],
    ['#8f8577', '#f1e9dc'],
    ['#80776b', '#131110'],
    ['#80776b', '#1e1b18'],
    ['#80776b', '#2a2622'],
  ]),
  // The palette table: the state colours and their soft grounds.
  ...named("a feedback banner's colour on its soft colour (light mode)", [
    ['#c8352b', '#fbe0dc'], // error
    ['#1e8a4c', '#ddf1e3'], // success
    ['#9a6700', '#fbebc8'], // warning
  ]),
  // The palette table.
  ...named('the success colour (a right answer, a done badge) on surface (light mode)', [['#1e8a4c', '#ffffff']]),
  // The palette's accent, made by the accent rules.
  ...named("white on the app accent's solid colour", [['#ffffff', '#d9612a']]),
  // The palette's accent, made by the accent rules.
  ...named("the app accent's text colour on its soft colour and on sunken", [
    ['#b25125', '#faece5'],
    ['#b25125', '#f1e9dc'],
  ]),
  // The subject style table's colours, made into accents by the accent rules.
  ...named("a subject accent's text colour on its soft tint", [
    ['#2c6ac9', '#e6eefb'], // networking, light
    ['#4280df', '#222f44'], // networking, dark
    ['#767d86', '#2a2a2b'], // hardware, dark
    ['#717ac5', '#24253b'], // Czech, dark
    ['#ac62b4', '#392338'], // civics, dark
    ['#c4314b', '#f8e6e9'], // English, light
    ['#ce5769', '#432023'], // English, dark
    ['#8d67da', '#312442'], // mathematics, dark
    ['#af5317', '#fcede4'], // physics, light
    ['#e2681a', '#492c18'], // physics, dark
    ['#137d78', '#e3f2f1'], // science, light
    ['#12908a', '#1b3531'], // science, dark
    ['#17769c', '#e3f1f6'], // technical drawing, light
    ['#1787b5', '#1c333b'], // technical drawing, dark
    ['#c7387a', '#f9e7f0'], // presentation graphics, light
    ['#d44c8a', '#45222f'], // presentation graphics, dark
    ['#1d7c4f', '#e4f1eb'], // programming, light
    ['#1e8e5a', '#1e3427'], // programming, dark
    ['#61781a', '#eff3e4'], // software, light
    ['#7a9a1e', '#323719'], // software, dark
    ['#a97042', '#3a291b'], // history, dark
    ['#1b7e62', '#e4f1ed'], // geography, light
    ['#268f71', '#1d332a'], // geography, dark
    ['#1e7b4f', '#e4efea'], // economics, light
    ['#3e8c65', '#1e3024'], // economics, dark
    ['#63859b', '#252d31'], // accounting, dark
    ['#9b6509', '#faf1e1'], // electrical engineering, light
    ['#d48806', '#463314'], // electrical engineering, dark
    ['#7e8389', '#282829'], // mechanical engineering, dark
    ['#b45309', '#f6eae1'], // civil engineering, light
    ['#be6a2a', '#3f2715'], // civil engineering, dark
    ['#c8354b', '#f8e7e9'], // health care, light
    ['#d15a69', '#432123'], // health care, dark
    ['#c45894', '#40202f'], // art history, dark
    ['#6d4aff', '#ede9ff'], // pedagogy, light
    ['#8163fb', '#2f254b'], // pedagogy, dark
    ['#7285a1', '#21262e'], // law, dark
    ['#bc4526', '#faeae5'], // gastronomy, light
    ['#d94e2a', '#47261c'], // gastronomy, dark
  ]),
  ...named("a subject accent's text colour on surface (dark mode)", [
    ['#4280df', '#1e1b18'], // networking
    ['#767d86', '#1e1b18'], // hardware
    ['#717ac5', '#1e1b18'], // Czech
    ['#ac62b4', '#1e1b18'], // civics
    ['#ce5769', '#1e1b18'], // English
    ['#8d67da', '#1e1b18'], // mathematics
    ['#12908a', '#1e1b18'], // science
    ['#1787b5', '#1e1b18'], // technical drawing
    ['#d44c8a', '#1e1b18'], // presentation graphics
    ['#1e8e5a', '#1e1b18'], // programming
    ['#a97042', '#1e1b18'], // history
    ['#268f71', '#1e1b18'], // geography
    ['#3e8c65', '#1e1b18'], // economics
    ['#63859b', '#1e1b18'], // accounting
    ['#7e8389', '#1e1b18'], // mechanical engineering
    ['#be6a2a', '#1e1b18'], // civil engineering
    ['#d15a69', '#1e1b18'], // health care
    ['#c45894', '#1e1b18'], // art history
    ['#8163fb', '#1e1b18'], // pedagogy
    ['#d94e2a', '#1e1b18'], // gastronomy
  ]),
  ...named("a subject accent's text colour on sunken", [
    ['#2c6ac9', '#f1e9dc'], // networking, light
    ['#4280df', '#2a2622'], // networking, dark
    ['#767d86', '#2a2622'], // hardware, dark
    ['#717ac5', '#2a2622'], // Czech, dark
    ['#ac62b4', '#2a2622'], // civics, dark
    ['#c4314b', '#f1e9dc'], // English, light
    ['#ce5769', '#2a2622'], // English, dark
    ['#8d67da', '#2a2622'], // mathematics, dark
    ['#af5317', '#f1e9dc'], // physics, light
    ['#e2681a', '#2a2622'], // physics, dark
    ['#137d78', '#f1e9dc'], // science, light
    ['#12908a', '#2a2622'], // science, dark
    ['#17769c', '#f1e9dc'], // technical drawing, light
    ['#1787b5', '#2a2622'], // technical drawing, dark
    ['#c7387a', '#f1e9dc'], // presentation graphics, light
    ['#d44c8a', '#2a2622'], // presentation graphics, dark
    ['#1d7c4f', '#f1e9dc'], // programming, light
    ['#1e8e5a', '#2a2622'], // programming, dark
    ['#61781a', '#f1e9dc'], // software, light
    ['#9c5a25', '#f1e9dc'], // history, light
    ['#a97042', '#2a2622'], // history, dark
    ['#1b7e62', '#f1e9dc'], // geography, light
    ['#268f71', '#2a2622'], // geography, dark
    ['#1e7b4f', '#f1e9dc'], // economics, light
    ['#3e8c65', '#2a2622'], // economics, dark
    ['#63859b', '#2a2622'], // accounting, dark
    ['#9b6509', '#f1e9dc'], // electrical engineering, light
    ['#7e8389', '#2a2622'], // mechanical engineering, dark
    ['#b45309', '#f1e9dc'], // civil engineering, light
    ['#be6a2a', '#2a2622'], // civil engineering, dark
    ['#c8354b', '#f1e9dc'], // health care, light
    ['#d15a69', '#2a2622'], // health care, dark
    ['#c45894', '#2a2622'], // art history, dark
    ['#6d4aff', '#f1e9dc'], // pedagogy, light
    ['#8163fb', '#2a2622'], // pedagogy, dark
    ['#7285a1', '#2a2622'], // law, dark
    ['#bc4526', '#f1e9dc'], // gastronomy, light
    ['#d94e2a', '#2a2622'], // gastronomy, dark
  ]),
  ...named("white on a subject accent's solid colour", [
    ['#ffffff', '#2e74de'], // networking
    ['#ffffff', '#e2681a'], // physics
    ['#ffffff', '#12908a'], // science
    ['#ffffff', '#1787b5'], // technical drawing
    ['#ffffff', '#1e8e5a'], // programming
    ['#ffffff', '#7a9a1e'], // software
    ['#ffffff', '#1b8a6b'], // geography
    ['#ffffff', '#d94e2a'], // gastronomy
  ]),
  // The leaderboard's league and rank colours.
  ...named("a league's colour on its tint and on sunken", [
    ['#d97706', '#f1e9dc'],
    ['#d97706', '#f4dec3'],
    ['#b45309', '#f1e9dc'],
    ['#b45309', '#f5e7dd'],
    ['#b45309', '#edd8c3'],
    ['#64748b', '#f1e9dc'],
    ['#64748b', '#dfdedb'],
  ]),
  // The video player's chapter list: the current chapter's time in the subject accent's text
  // colour on its soft colour at 0.6 over surface.
  ...named("the current chapter's time on its row", [
    ['#4280df', '#202732'], // networking, dark
    ['#767d86', '#252423'], // hardware, dark
    ['#717ac5', '#22212d'], // Czech, dark
    ['#ac62b4', '#2e202b'], // civics, dark
    ['#ce5769', '#341e1f'], // English, dark
    ['#8d67da', '#292031'], // mathematics, dark
    ['#e2681a', '#382518'], // physics, dark
    ['#12908a', '#1c2b27'], // science, dark
    ['#1787b5', '#1d292d'], // technical drawing, dark
    ['#c7387a', '#fbf1f6'], // presentation graphics, light
    ['#d44c8a', '#351f26'], // presentation graphics, dark
    ['#1e8e5a', '#1e2a21'], // programming, dark
    ['#7a9a1e', '#2a2c19'], // software, dark
    ['#a97042', '#2f231a'], // history, dark
    ['#268f71', '#1d2923'], // geography, dark
    ['#3e8c65', '#1e281f'], // economics, dark
    ['#63859b', '#222627'], // accounting, dark
    ['#7e8389', '#242322'], // mechanical engineering, dark
    ['#be6a2a', '#322216'], // civil engineering, dark
    ['#d15a69', '#341f1f'], // health care, dark
    ['#c45894', '#321e26'], // art history, dark
    ['#8163fb', '#282137'], // pedagogy, dark
    ['#7285a1', '#202225'], // law, dark
    ['#d94e2a', '#37221a'], // gastronomy, dark
  ]),
  // The video stage's caption bar: the words not yet spoken in the stage's second ink at 0.58
  // on the bar's black at 0.52, over the stage and its glow in the networking accent (the video
  // the tests open; painted colours, as the stage is the same in both modes).
  // The bar lies over whatever the beat shows, so where a beat's light panel runs under the
  // bar the same words read as the second pair.
  ...named("a caption's unspoken words", [
    ['#75716c', '#0c1119'],
    ['#a39c91', '#787671'],
  ]),
  // The video's checkpoint cards: the kicker in the subject accent's solid colour on the stage's
  // surface colour (networking, the video the tests open).
  ...named("a checkpoint card's kicker", [['#2e74de', '#201d1b']]),
];

export const isDesignPair = (pair) => designContrastPairs.some((d) => d.fg === pair.fg && d.bg === pair.bg);
