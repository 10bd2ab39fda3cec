// The page's worker, the body of primepiWorker with emscripten's program code
// before it (web/make_program_script.mjs): compiles the program's module once,
// from the base64 that the page sends, runs it once unseen to warm it, and
// then once for each entry, each run a new instance of the module. Nothing
// is kept from one run to the next.
//
// Messages from the page: {wasm: base64}, once, first; then {line: text}, a
// line that ends with Enter, sent only when asked for.
// Messages to the page: {waiting: true}, the program asks for a line;
// {bytes}, what it writes; {exit: status}, a run has ended; {failed: what},
// the module would not compile ('module') or a run ended abnormally ('run').

// The bytes of the line that the program is reading and has not read yet.
let line = new Uint8Array(0);
let lineArrived = null;
let failed = false;

function fail(what) {
  if (!failed) {
    failed = true;
    postMessage({ failed: what });
  }
}

// Whatever goes wrong outside a run's own promise, an exception in a
// callback of the runtime, say, ends it abnormally too. Its default handling
// would also raise it in the page, as if the worker had never started.
self.addEventListener('error', (event) => {
  event.preventDefault();
  fail('run');
});
self.addEventListener('unhandledrejection', (event) => {
  event.preventDefault();
  fail('run');
});

// The program reads: the rest of its line, or, once that is read, the next
// line, for which it asks the page and waits. A run may read several lines:
// the program skips empty ones, as it does in a terminal.
function readInput() {
  if (line.length > 0) {
    return Promise.resolve(line);
  }
  postMessage({ waiting: true });
  return new Promise((resolve) => {
    lineArrived = () => resolve(line);
  });
}

// What the base64 of the page's script holds, as bytes.
function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}

// One run of the program: a new instance, its main called with Asyncify, so
// that it may wait for input, reading and writing through `streams`.
// Resolves to its exit status.
async function run(module, streams) {
  const program = await createPrimepi({
    noInitialRun: true,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then(receive, () => fail('run'));
      return {};
    },
    onAbort: () => fail('run'),
    ...streams,
  });
  return program.ccall('main', 'number', [], [], { async: true });
}

// A run of the user's: its input is what the page hands over, and its output
// goes to the page. What it did not read of its line is dropped when it ends,
// so a line that holds a number is one run.
async function runForTheUser(module) {
  const status = await run(module, {
    readInput,
    unreadInput(rest) {
      line = rest;
    },
    writeOutput(bytes) {
      postMessage({ bytes });
    },
  });
  line = new Uint8Array(0);
  postMessage({ exit: status });
}

// A run of the slowest count before the user's first, its output dropped:
// the engine compiles and optimises the count's code now, while the page
// loads, rather than in the time of the user's first count.
async function warmUp(module) {
  const entry = new TextEncoder().encode('4292870130\n');
  await run(module, {
    readInput: () => Promise.resolve(entry),
    unreadInput() {},
    writeOutput() {},
  });
}

// The module, compiled from its base64, which nothing holds once this ends.
async function compile(base64) {
  try {
    return await WebAssembly.compile(decodeBase64(base64));
  } catch {
    fail('module');
    return null;
  }
}

async function runForEver(module) {
  try {
    await warmUp(module);
    while (!failed) {
      await runForTheUser(module);
    }
  } catch {
    fail('run');
  }
}

self.onmessage = (event) => {
  const message = event.data;
  if ('wasm' in message) {
    compile(message.wasm).then((module) => module && runForEver(module));
  } else if ('line' in message) {
    line = new TextEncoder().encode(message.line);
    const arrived = lineArrived;
    lineArrived = null;
    arrived?.();
  }
};
