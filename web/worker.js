// The page's worker, appended to the program's module code (primepi-web.js):
// runs the program once for each entry, each run a new instance of the
// module, which is compiled once. Nothing is kept from one run to the next.

// Bytes typed by the user and not read yet, oldest first.
const typed = [];
let wakeReader = null;

onmessage = (event) => {
  typed.push(new TextEncoder().encode(event.data));
  if (wakeReader) {
    const wake = wakeReader;
    wakeReader = null;
    wake();
  }
};

// Waits, if need be, for the user's next line, and tells the page that the
// program is waiting for it.
function readInput() {
  if (typed.length > 0) {
    return Promise.resolve(typed.shift());
  }
  postMessage({ waiting: true });
  return new Promise((resolve) => {
    wakeReader = () => resolve(typed.shift());
  });
}

const compiled = fetch('primepi-web.wasm')
  .then((response) => response.arrayBuffer())
  .then((bytes) => WebAssembly.compile(bytes));

// One run of the program: a new instance, its main called with Asyncify, so
// that it may wait for input; then the next run.
async function run() {
  const program = await createPrimepi({
    noInitialRun: true,
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
      return {};
    },
    readInput,
    unreadInput(rest) {
      if (rest.length > 0) {
        typed.unshift(rest);
      }
    },
    writeOutput(bytes) {
      postMessage({ bytes });
    },
  });
  const status = await program.ccall('main', 'number', [], [], { async: true });
  postMessage({ exit: status });
  run();
}

run();
