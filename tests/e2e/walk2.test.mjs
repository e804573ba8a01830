// The layout walk, share 2 of 4: see walkShare.mjs.
import { walkShare } from './walkShare.mjs';

export const tests = [walkShare(1, 4)];
