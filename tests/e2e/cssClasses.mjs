// The renderer's CSS classes by what they mean, as the renderer's table names them
// (src/ui/render/CssClass.h, which says what each one means). A unit test keeps this list equal
// to that table, so a class renamed there fails that test until it is renamed here, and the
// browser tests, which take their classes from here, follow it.
export const cssClass = Object.freeze({
  app: 'app',
  main: 'main',
  layers: 'layers',
  column: 'v',
  row: 'h',
  layered: 'z',
  flow: 'flow',
  grid: 'grid',
  group: 'grp',
  phrasingBlock: 'blk',
  frame: 'fr',
  positioned: 'rel',
  spacer: 'sp',
  divider: 'dv',
  negativeSpacing: 'ng',
  shape: 'shp',
  image: 'img',
  canvas: 'cv',
  geometryReader: 'geo',
  fillsWidth: 'fw',
  fillsHeight: 'fh',
  shrinksToScroll: 'shr',
  fixedWidth: 'fxw',
  fixedHeight: 'fxh',
  idealWidth: 'idw',
  idealHeight: 'idh',
  shrinksFirst: 'shf',
  holdsShrinking: 'shh',
  keepsWords: 'kw',
  text: 't',
  oneLine: 'l1',
  lineClamp: 'lc',
  figure: 'fig',
  breaksAnywhere: 'brk',
  templateIcon: 'tpl',
  picture: 'pic',
  fontSizedIcon: 'em',
  innerBorder: 'bd',
  dashedStroke: 'dash',
  backgroundView: 'bgv',
  overlayView: 'ovv',
  passesTaps: 'pass',
  rollingNumber: 'qb-num',
  verticalScroll: 'sv',
  horizontalScroll: 'sh',
  noIndicators: 'noind',
  list: 'list',
  plainList: 'plain',
  insetList: 'inset',
  listSection: 'lsec',
  listHeader: 'lhdr',
  listRows: 'lrows',
  listRow: 'lrow',
  firstRow: 'first',
  disabledRow: 'dis',
  noSeparator: 'nosep',
  button: 'btn',
  destructive: 'destr',
  cancel: 'cancel',
  textField: 'tf',
  editor: 'ml',
  growingField: 'grow',
  fieldBox: 'fld',
  toggle: 'tog',
  toggleOn: 'on',
  toggleLabel: 'tog-l',
  toggleSwitch: 'tog-s',
  slider: 'sl',
  segmented: 'seg',
  segment: 'segb',
  selected: 'sel',
  spinner: 'spin',
  progressBar: 'pbar',
  link: 'lnk',
  tabView: 'tabs',
  tabBarHidden: 'nobar',
  tabContent: 'tabc',
  tabAccessory: 'tabacc',
  tabBar: 'tabbar',
  tab: 'tab',
  tabTitle: 'tabt',
  navigationStack: 'nav',
  navigationBar: 'navbar',
  largeTitle: 'large',
  barLeading: 'nb-l',
  barTrailing: 'nb-r',
  barTitles: 'nb-t',
  barTitle: 'nb-title',
  barInlineTitle: 'nb-inl',
  barSubtitle: 'nb-sub',
  backButton: 'nb-back',
  page: 'page',
  pager: 'pager',
  safeAreaBar: 'sab',
  topEdge: 'top',
  safeAreaBarContent: 'sab-b',
  presentationLayer: 'layer',
  sheetLayer: 'shl',
  scrim: 'scrim',
  sheet: 'sheet',
  grabber: 'grab',
  sheetBody: 'sbody',
  alertLayer: 'all',
  alert: 'alert',
  confirmationLayer: 'cdl',
  confirmation: 'cd',
  alertTitle: 'al-t',
  alertMessage: 'al-m',
  alertButtons: 'al-b',
  alertButton: 'ab',
});

// The classes the page script sets itself (resources/web/app.js).
export const pageClass = Object.freeze({
  exiting: 'qb-exiting', // a view leaving: animates out, then goes
  digit: 'qb-dg', // a rolling digit of a number (qb-num)
  digitIn: 'qb-dg-in', // the digit rolling in
  digitDown: 'qb-dn', // a digit of a number that fell: rolls the other way
  tabsMinimised: 'qb-tabs-min', // on the root: the tab bar shrunk to its icons while the page scrolls down
  barUnder: 'qb-under', // a navigation bar with the page scrolled under it
  barCollapsed: 'qb-collapsed', // a large title collapsed to the inline one
  stopped: 'qb-stopped', // the notice while the program does not answer
});

const known = new Set([...Object.values(cssClass), ...Object.values(pageClass)]);

// A selector whose classes are checked against the lists above, for the browser tests:
// css`.tabbar .tab.sel` is '.tabbar .tab.sel', and a class in it that neither list has (one
// renamed in the renderer, a typo) throws instead of matching nothing.
export function css(strings, ...values) {
  const selector = String.raw({ raw: strings }, ...values);
  // Quoted values and attribute selectors may hold dots that are no class.
  const bare = selector.replace(/"[^"]*"|'[^']*'|\[[^\]]*\]/g, '');
  for (const [, name] of bare.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)) {
    if (!known.has(name)) throw new Error(`css: "${name}" in "${selector}" is no class of the renderer or the page`);
  }
  return selector;
}
