// Writes primepi-program.js, the page's script that carries the program: the
// worker's code, as the body of the function primepiWorker, and the
// program's WebAssembly module, in base64, as the string primepiWasm. A page
// opened from a file may fetch nothing and start no worker from a file, but
// it may run a classic script beside it and start a worker from a Blob of
// primepiWorker's source text, which it then hands primepiWasm. primepiWasm
// is a let, so that the page can drop it once it has handed it over.
//
// Usage: node make_program_script.mjs PROGRAM_JS WORKER_JS WASM OUTPUT
//   PROGRAM_JS: emscripten's primepi-web.js; WORKER_JS: web/worker.js;
//   WASM: primepi-web.wasm; OUTPUT: primepi-program.js.
import { readFileSync, writeFileSync } from 'node:fs';

const [programJs, workerJs, wasm, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: node make_program_script.mjs PROGRAM_JS WORKER_JS WASM OUTPUT');
  process.exit(2);
}

writeFileSync(output, `// Generated when the page is built, by web/make_program_script.mjs, from
// primepi-web.js, web/worker.js and primepi-web.wasm; build again to
// regenerate: cmake --build build-wasm --target primepi_web
function primepiWorker() {
${readFileSync(programJs, 'utf8')}
${readFileSync(workerJs, 'utf8')}
}
let primepiWasm = '${readFileSync(wasm).toString('base64')}';
`);
