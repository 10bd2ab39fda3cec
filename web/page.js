// The page: runs the program in a worker, draws what it writes, and sends it
// what the user types. The program does the rest: the prompt, the reading of
// the entry, the range test, the count and the report are its own.
'use strict';

// The smallest module that uses a 128-bit vector (i32x4.splat of 0): a
// browser that validates it has WebAssembly SIMD, which the program needs.
const simdProbe = new Uint8Array([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // magic, version 1
  0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, // one type: () -> v128
  0x03, 0x02, 0x01, 0x00, // one function of that type
  0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x11, 0x0b, // i32.const 0; i32x4.splat; end
]);

const transcript = document.getElementById('transcript');
const entry = document.getElementById('entry');
const status = document.getElementById('status');
const report = document.getElementById('report');

function hasWasmSimd() {
  return typeof WebAssembly === 'object' && WebAssembly.validate(simdProbe);
}

function start() {
  if (!hasWasmSimd()) {
    status.textContent = 'This browser cannot run primepi: it needs WebAssembly with SIMD, ' +
      'which current versions of Chrome, Edge, Firefox and Safari have.';
    document.getElementById('console').hidden = true;
    return;
  }
  let worker;
  try {
    worker = new Worker('primepi-web.js');
  } catch {
    // Chromium starts no worker from a page opened as a file.
    status.textContent = 'The program cannot start from a page opened as a file in this browser. ' +
      'Serve this folder with a web server (for example: python3 -m http.server) and open the page from there.';
    return;
  }
  const decoder = new TextDecoder();
  // What the current run has written since its entry, for the screen reader.
  let sinceEntry = '';

  worker.onmessage = (event) => {
    const message = event.data;
    if (message.bytes) {
      const text = decoder.decode(message.bytes, { stream: true });
      transcript.append(text);
      sinceEntry += text;
      status.textContent = '';
    } else if (message.waiting) {
      entry.readOnly = false;
      entry.focus();
    } else if ('exit' in message) {
      report.textContent = sinceEntry.trim();
      sinceEntry = '';
    }
  };
  worker.onerror = () => {
    status.textContent = 'The program could not be loaded.';
  };

  entry.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing || entry.readOnly) {
      return;
    }
    event.preventDefault();
    const line = entry.value + '\n';
    entry.value = '';
    entry.readOnly = true;
    transcript.append(line); // the console's echo of what was typed
    sinceEntry = '';
    worker.postMessage(line);
  });
  // A click anywhere on the console types into the entry, as in a terminal.
  document.getElementById('console').addEventListener('click', () => entry.focus());
}

start();
