// The one WebSocket to the program: its key, the numbering of the messages the page sends and
// of those the program has answered, and reconnecting while the program does not answer.
import { hideStopped, showStopped } from './stoppedNotice.js';

let socket = null;
let sequence = 0;
let acknowledged = 0;
let retry = 250;
let everOpen = false;

export function send(message) {
  message.s = ++sequence;
  // The program drops a control's second activation sent before its first was answered here.
  message.a = acknowledged;
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  return message.s;
}

// The sequence of the last message the program has answered.
export function lastAnswered() {
  return acknowledged;
}

export function acknowledge(sequenceAnswered) {
  acknowledged = Math.max(acknowledged, sequenceAnswered);
}

export function unanswered() {
  return sequence - acknowledged;
}

const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

// The socket's own key comes once, in the page that answers the opening address (no address
// carries it), and stays in this tab's storage, which a page on another port cannot read: the
// cookie alone opens no socket. A tab without it is told how to open the window again.
const socketKeyName = 'quillbrook.socket';

function takeSocketKey() {
  const handed = document.querySelector('meta[name="quillbrook-socket"]');
  if (handed) {
    if (/^[0-9a-f]{64}$/.test(handed.content)) sessionStorage.setItem(socketKeyName, handed.content);
    handed.remove();
  }
  // The opening address's key is spent: the address bar, and every history entry laid after
  // this, show the window's own address, which a reload opens again.
  if (location.search) history.replaceState(history.state, '', location.pathname);
  return sessionStorage.getItem(socketKeyName);
}

// Taken as the page's modules first run, before the page lays its history entries.
const socketKey = takeSocketKey();

// Opens the socket, and opens it again whenever it closes; every update the program sends
// goes to `onUpdate`.
export function connect(onUpdate) {
  reducedMotion.addEventListener('change', () => send({ t: 'prefs', on: reducedMotion.matches }));

  function open() {
    if (!socketKey) {
      location.replace('/reopen');
      return;
    }
    socket = new WebSocket('ws://' + location.host + '/ws', 'quillbrook.' + socketKey);
    socket.onopen = () => {
      everOpen = true;
      hideStopped();
      retry = 250;
      send({ t: 'prefs', on: reducedMotion.matches });
    };
    socket.onmessage = (event) => {
      let update;
      try {
        update = JSON.parse(event.data);
      } catch {
        return;
      }
      onUpdate(update);
    };
    socket.onclose = () => {
      socket = null;
      if (everOpen) showStopped();
      setTimeout(open, retry);
      retry = Math.min(retry * 2, 4000);
    };
  }

  open();
}
