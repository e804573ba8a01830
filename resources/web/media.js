// The page's audio elements. Each plays as the program's markup says: its source, and playing
// or paused, are taken when data-cmd changes; a seek once, with the command that asked for it;
// rate and volume at every update. Each reports back what it does, naming the last command it
// took, so the program can tell old reports from new ones. While one plays its position goes
// out at least every 100 ms, paced by animation frames: the browser's own timeupdate comes only
// every ~250 ms, too seldom for a word highlight.
'use strict';

(() => {
  const page = window.qbPage;
  if (!page) return;
  const reportEvery = 50; // ms
  const taken = new WeakMap(); // element -> the last command it took
  const lastPosition = new WeakMap(); // element -> when its position was last sent

  const finite = (v) => (Number.isFinite(v) ? v : 0);
  const ours = (el) => el instanceof HTMLAudioElement && el.dataset.media && el.isConnected;

  function report(el, kind, message) {
    const out = { t: 'media', id: el.dataset.media, k: kind, v: finite(el.currentTime), d: finite(el.duration), c: taken.get(el) || 0 };
    if (message) out.e = String(message).slice(0, 200);
    page.send(out);
  }

  function start(el) {
    const command = taken.get(el);
    const attempt = el.play();
    if (!attempt) return;
    attempt.catch((error) => {
      // A play that a pause or a new source cut short is no failure; a refusal (autoplay
      // policy) is, and must never pass for playing.
      if (!error || error.name === 'AbortError' || taken.get(el) !== command) return;
      report(el, 'error', error.name + ': ' + error.message);
    });
  }

  function follow() {
    for (const el of document.querySelectorAll('audio[data-media]')) {
      const rate = Number(el.dataset.rate);
      if (Number.isFinite(rate) && rate > 0 && el.playbackRate !== rate) el.playbackRate = rate;
      el.preservesPitch = true;
      const volume = Number(el.dataset.vol);
      if (Number.isFinite(volume)) el.volume = Math.min(1, Math.max(0, volume));
      const command = Number(el.dataset.cmd) || 0;
      const before = taken.has(el) ? taken.get(el) : -1;
      if (command === before) continue;
      taken.set(el, command);
      if (!el.hasAttribute('src')) {
        // Taking the source attribute away does not stop what was playing.
        if (el.currentSrc) {
          el.pause();
          el.load();
        }
        continue;
      }
      if (el.dataset.seek !== undefined && Number(el.dataset.seekCmd) > before) el.currentTime = finite(Number(el.dataset.seek));
      if (el.dataset.play === '1') start(el);
      else if (!el.paused) el.pause();
    }
  }
  page.afterUpdate(follow);

  // Media events do not bubble; listening while they go down the tree catches them all. Each
  // is checked against the element as it is now, so a report of a source the element has
  // already left is not sent.
  const on = (type, handler) =>
    document.addEventListener(
      type,
      (event) => {
        if (ours(event.target)) handler(event.target);
      },
      true,
    );
  on('loadedmetadata', (el) => report(el, 'loaded'));
  on('playing', (el) => {
    if (el.paused) return;
    report(el, 'playing');
    lastPosition.set(el, performance.now());
    pace();
  });
  on('pause', (el) => {
    if (el.paused && !el.ended) report(el, 'paused');
  });
  on('ended', (el) => {
    if (el.ended) report(el, 'ended');
  });
  on('error', (el) => {
    if (el.error) report(el, 'error', el.error.message || 'media error ' + el.error.code);
  });
  on('seeked', (el) => report(el, 'position'));
  // Animation frames stop in a hidden tab; the browser's own updates go on there.
  on('timeupdate', (el) => positionIfDue(el, performance.now()));

  function positionIfDue(el, now) {
    if (el.paused || el.ended) return false;
    if (now - (lastPosition.get(el) || 0) >= reportEvery) {
      lastPosition.set(el, now);
      report(el, 'position');
    }
    return true;
  }

  let pacing = false;
  function pace() {
    if (pacing) return;
    pacing = true;
    requestAnimationFrame(function frame(now) {
      let playing = false;
      for (const el of document.querySelectorAll('audio[data-media]')) playing = positionIfDue(el, now) || playing;
      if (playing) requestAnimationFrame(frame);
      else pacing = false;
    });
  }
})();
