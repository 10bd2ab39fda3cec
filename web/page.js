// The page: runs the program in a worker, draws what it writes, and hands it
// the lines that the user types, one at a time, as a terminal does. The
// program does the rest: the prompt, the reading of the entry, the range
// test, the count and the report are its own.
'use strict';

// The smallest module that uses a 128-bit vector (i32x4.splat of 0): a
// browser that validates it has WebAssembly SIMD, which the program needs.
const simdProbe = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // magic, version 1
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, // one type: () -> v128
  0x03, 0x02, 0x01, 0x00, // one function of that type
  0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x11, 0x0b, // i32.const 0; i32x4.splat; end
]);

// What the page says when the program cannot run, each what went wrong and
// what to do.
const sentences = {
  noWasm: 'This browser cannot run primepi: it has no WebAssembly. ' +
    'Open the page in a current version of Chrome, Edge, Firefox or Safari.',
  noSimd: 'This browser cannot run primepi: it needs WebAssembly with SIMD. ' +
    'Open the page in a current version of Chrome, Edge, Firefox or Safari.',
  missing: 'The program could not be loaded: primepi-program.js is missing. ' +
    'Unpack the web zip again, keeping all its files together, and reload the page.',
  damaged: 'The program could not be loaded: primepi-program.js is damaged. ' +
    'Unpack the web zip again, keeping all its files together, and reload the page.',
  noWorker: 'The program could not start: this browser did not start its Web Worker. ' +
    'Reload the page, or open it in a current version of Chrome, Edge, Firefox or Safari.',
  crashed: 'The program stopped in the middle of a run, and the page cannot go on. ' +
    'Reload the page to start again.',
};

const form = document.getElementById('entry-form');
const consoleElement = document.getElementById('console');
// What the program wrote, and the lines it read, as a console shows them:
// each run that has ended in a block of its own, so that the browser lays out
// a new line without laying out again all that came before; then the run
// going on, on whose last line the entry follows. The ended runs are kept in
// chunks of a hundred blocks, which the browser lays out and paints only in
// view (page.css), so that a new run costs the same however many came before.
const earlierRuns = document.getElementById('earlier-runs');
const thisRun = document.getElementById('this-run');
const runsInAChunk = 100;
let lastChunk = null;
const entry = document.getElementById('entry');
const runButton = document.getElementById('run');
const typedAhead = document.getElementById('typed-ahead');
const status = document.getElementById('status');
const alertElement = document.getElementById('alert');
const report = document.getElementById('report');

let worker = null;
// The Blob URL that the worker was started from, until the worker answers.
let workerUrl = null;
// Whether any message has come from the worker: before one, a failure means
// that it never started; after one, that the program crashed.
let workerAnswered = false;
// Whether the program waits for a line; the console is busy otherwise, as
// its aria-busy tells assistive technology.
let programWaits = false;
let stopped = false;
// What the current run has written since its entry, for the screen reader.
let sinceEntry = '';
// The program's prompt, painted with the page (index.html), so that the
// console is ready to type into before the program has arrived; the part of
// it that the program has not written yet. Its first run writes the same
// words, which are then shown already; other words would take their place.
let painted = thisRun.textContent;

// What of `text`, the program's output, is not shown yet: the painted
// prompt's next words are.
function notPainted(text) {
  let same = 0;
  while (same < text.length && same < painted.length && text[same] === painted[same]) {
    same += 1;
  }
  if (same < text.length && same < painted.length) {
    dropPainted();
  } else {
    painted = painted.slice(same);
  }
  return text.slice(same);
}

// Takes from the console what was painted and the program has not written.
function dropPainted() {
  if (painted === '') {
    return;
  }
  const node = thisRun.firstChild;
  node.data = node.data.slice(0, node.data.length - painted.length);
  painted = '';
}

// Says what went wrong, once, and stops: no more entries.
function stop(sentence) {
  if (stopped) {
    return;
  }
  stopped = true;
  worker?.terminate();
  forgetWorkerUrl();
  dropPainted();
  // An empty console says nothing: the sentence takes its place.
  consoleElement.hidden = earlierRuns.firstChild === null && thisRun.textContent === '';
  alertElement.textContent = sentence;
  status.textContent = '';
  entry.disabled = true;
  runButton.disabled = true;
  consoleElement.setAttribute('aria-busy', 'false');
}

function setProgramWaits(waits) {
  programWaits = waits;
  consoleElement.setAttribute('aria-busy', String(!waits));
}

// Keeps the line being typed in view after every change, as a terminal does:
// once a frame, when the browser lays the page out anyway. Scrolling at each
// change would have the browser lay out the page each time, which costs
// more as the console grows: a long column slowed down line by line.
let following = false;
function follow() {
  if (following) {
    return;
  }
  following = true;
  requestAnimationFrame(() => {
    following = false;
    entry.scrollIntoView({ block: 'nearest' });
  });
}

function forgetWorkerUrl() {
  if (workerUrl !== null) {
    URL.revokeObjectURL(workerUrl);
    workerUrl = null;
  }
}

// Lines ended by Enter and not yet handed to the program, oldest first.
const pending = [];
// They are shown dimmed, between the program's output and the line being
// typed, as a terminal echoes them: the first of them, each a text node of
// its own, then how many more there are. The browser lays out again all the
// lines shown at each change, so a long column shows only so many, and each
// of its lines costs the same.
const typedAheadShown = 100;
const typedAheadMore = document.createTextNode('');

function showTypedAhead() {
  for (let shown = typedAhead.childNodes.length - 1; shown < Math.min(pending.length, typedAheadShown); ++shown) {
    typedAheadMore.before(`${pending[shown]}\n`);
  }
  const more = pending.length - typedAheadShown;
  typedAheadMore.data = more > 0 ? `(and ${more} more lines)\n` : '';
}

function enterLines(lines) {
  pending.push(...lines);
  showTypedAhead();
  handOver();
  follow();
}

// The entry's line, ended by Enter, the Run button, or the key that a
// virtual keyboard has for it.
function enterEntry(event) {
  event.preventDefault();
  if (stopped) {
    return;
  }
  const line = entry.value;
  entry.value = '';
  enterLines([line]);
  entry.focus();
}

// Text of several lines, pasted or dropped into the entry, is typed as a
// terminal types it: each line that a line break ends is a line entered, and
// the rest stays in the entry. The entry's own text before and after the
// selection joins the first and the last line. Text with no line break is
// left to the browser.
function typeColumn(event, text) {
  if (stopped || !/[\r\n]/.test(text)) {
    return;
  }
  event.preventDefault();
  const { value, selectionStart, selectionEnd } = entry;
  const lines = (value.slice(0, selectionStart) + text + value.slice(selectionEnd)).split(/\r\n|\r|\n/);
  entry.value = lines.pop();
  enterLines(lines);
  entry.focus();
}

// Hands the oldest line typed ahead to the program, if it waits for one,
// echoed after its prompt as a console echoes it.
function handOver() {
  if (!programWaits || pending.length === 0 || stopped) {
    return;
  }
  const line = `${pending.shift()}\n`;
  typedAhead.firstChild.remove();
  showTypedAhead();
  setProgramWaits(false);
  thisRun.append(line);
  sinceEntry = '';
  worker.postMessage({ line });
  follow();
}

function startWorker() {
  if (typeof primepiWorker !== 'function' || typeof primepiWasm !== 'string') {
    stop(sentences.damaged);
    return;
  }
  const source = new Blob([`(${primepiWorker})();`], { type: 'text/javascript' });
  workerUrl = URL.createObjectURL(source);
  try {
    worker = new Worker(workerUrl);
  } catch {
    stop(sentences.noWorker);
    return;
  }
  const decoder = new TextDecoder();

  worker.onmessage = (event) => {
    if (!workerAnswered) {
      workerAnswered = true;
      forgetWorkerUrl();
    }
    const message = event.data;
    if (message.bytes) {
      const text = decoder.decode(message.bytes, { stream: true });
      const unshown = notPainted(text);
      if (unshown !== '') {
        thisRun.append(unshown);
      }
      sinceEntry += text;
      status.textContent = '';
      follow();
    } else if (message.waiting) {
      setProgramWaits(true);
      handOver();
    } else if ('exit' in message) {
      report.textContent = sinceEntry.trim();
      sinceEntry = '';
      // The run's last line has ended: the run moves into a block of its own.
      const ended = document.createElement('div');
      ended.append(...thisRun.childNodes);
      if (lastChunk === null || lastChunk.childElementCount === runsInAChunk) {
        lastChunk = document.createElement('div');
        earlierRuns.append(lastChunk);
      }
      lastChunk.append(ended);
    } else if (message.failed) {
      stop(message.failed === 'module' ? sentences.damaged : sentences.crashed);
    }
  };
  // A worker that cannot start, or whose code fails before it says anything;
  // the worker reports its own later errors as a crash, and should one still
  // come here, it is named as one.
  worker.onerror = (event) => {
    event.preventDefault();
    stop(workerAnswered ? sentences.crashed : sentences.noWorker);
  };
  // The worker keeps its own copy; the page has no more use for the base64.
  worker.postMessage({ wasm: primepiWasm });
  primepiWasm = null;
}

function start() {
  typedAhead.append(typedAheadMore);
  if (typeof WebAssembly !== 'object') {
    stop(sentences.noWasm);
    return;
  }
  if (!WebAssembly.validate(simdProbe)) {
    stop(sentences.noSimd);
    return;
  }
  form.addEventListener('submit', enterEntry);
  entry.addEventListener('paste', (event) => typeColumn(event, event.clipboardData?.getData('text/plain') ?? ''));
  entry.addEventListener('drop', (event) => typeColumn(event, event.dataTransfer?.getData('text/plain') ?? ''));
  // A new width wraps the console's lines anew: keep the entry in view.
  window.addEventListener('resize', follow);
  // A click anywhere on the console types into the entry, as in a terminal.
  consoleElement.addEventListener('click', () => entry.focus());
  entry.focus();

  // Loaded only by a browser that can run it: the program and its module.
  const script = document.createElement('script');
  script.src = 'primepi-program.js';
  script.onerror = () => stop(sentences.missing);
  script.onload = startWorker;
  document.head.append(script);
}

start();
