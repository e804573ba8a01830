// The element the program's markup lives in. The page's modules read and change the window
// only inside it (the notice of a stopped program lies beside it).
export const root = document.getElementById('qb-root');
