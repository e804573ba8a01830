// The layout walk, share 1 of 4: see walkShare.mjs.
import { walkShare } from './walkShare.mjs';

export const tests = [walkShare(0, 4)];
