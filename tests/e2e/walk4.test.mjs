// The layout walk, share 4 of 4: see walkShare.mjs.
import { walkShare } from './walkShare.mjs';

export const tests = [walkShare(3, 4)];
