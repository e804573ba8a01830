// The layout walk, share 3 of 4: see walkShare.mjs.
import { walkShare } from './walkShare.mjs';

export const tests = [walkShare(2, 4)];
