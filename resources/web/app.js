// The page side of the Quillbrook window. It holds no state of the app: it shows the markup the
// program sends, morphs it in place when updates arrive (so focus, caret and scroll survive),
// and reports what the learner does. Every element id and target comes from the program.
// This entry wires the page's modules together: what follows each update, in its order, and
// the listeners, in the order they take an event.
import { syncAccessibility } from './accessibility.js';
import { followBarScrolls, syncBars, syncTabBar } from './bars.js';
import { connect, send, unanswered } from './connection.js';
import { listenForDrags } from './drags.js';
import { settleFields } from './fields.js';
import { fitTexts, followFonts } from './fitting.js';
import { focusQueued, keepFocus, syncPageFocus } from './focus.js';
import { followProgramDepth, startHistory } from './history.js';
import { listenForInput } from './input.js';
import { listenForKeys } from './keyboard.js';
import { watchMeasured, watchScrolled } from './measuring.js';
import { rollNumbers } from './numbers.js';
import { restoreOffsets } from './offsets.js';
import { followPagerScrolls, syncPagers } from './pagers.js';
import { measurePaints } from './paints.js';
import { followPresses } from './presses.js';
import { carryOutRequests } from './requests.js';
import { applyUpdate } from './updates.js';

// The page's other scripts (media.js) send through the same socket and follow every update;
// `unanswered` counts the messages the program has not yet answered (a test waits for none).
const updateFollowers = [];
window.qbPage = Object.freeze({
  send,
  afterUpdate: (follower) => updateFollowers.push(follower),
  unanswered,
});

function afterUpdate(update) {
  // Before the program's own scrolling, which wins.
  restoreOffsets(update.back);
  focusQueued();
  carryOutRequests(update);
  settleFields();
  followProgramDepth(update.depth || 0);
  watchMeasured();
  watchScrolled();
  fitTexts();
  syncPagers();
  rollNumbers();
  syncAccessibility();
  syncPageFocus();
  followPresses();
  keepFocus();
  syncTabBar();
  syncBars();
  for (const follower of updateFollowers) follower();
  measurePaints();
}

startHistory();
followFonts();
followPagerScrolls();
listenForInput();
listenForDrags();
followBarScrolls();
listenForKeys();
connect((update) => {
  if (applyUpdate(update)) afterUpdate(update);
});
