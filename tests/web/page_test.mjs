// The web page in a real browser, driven as a person would, served over HTTP
// and opened as a file:
//  - a table of entries, each typed and ended by Enter: the page shows for
//    each what the native program writes, with the entry echoed as a console
//    echoes it; each answer reaches the live region, the focus stays in the
//    entry, and a timer of the page keeps firing during the slowest count;
//  - typing ahead, as in a terminal: an entry typed during a count, a burst
//    of twenty, and a paste of 100,000 characters with one Enter; nothing is
//    lost, and a line that holds a number is one run;
//  - a pasted column of lines (a paste event carrying the text), and a
//    dropped one, each line run in order and the rest left in the entry,
//    with either line end;
//  - on a phone (touch, 375 pixels): a tap on Run counts the entry, and so
//    does the form's submission, as a virtual keyboard's Go key sends it;
//  - the entry stays in view after every write and after the window is
//    narrowed to 375 pixels, and the page then never scrolls sideways;
//  - no error in the browser's console, and over HTTP no request beyond the
//    page's own files; once the program runs, the worker's Blob URL is
//    revoked and the page holds no base64 of the module;
//  - with the program's script held back by a slow server, the console and
//    its prompt are there at once, the entry focused and the status saying
//    that the program loads; when the program arrives, the console shows
//    the one prompt, and nothing on the page has moved;
//  - planted faults (the program's script missing, cut short or corrupt; no
//    worker; the program ending in the middle of a run, or failing in a
//    timer of its worker after an answer) and browsers without
//    WebAssembly or its SIMD: each says so in the alert, within 5 seconds,
//    and disables the entry and Run;
//  - axe-core finds no violation of WCAG 2.1 A and AA, 1280 and 375 pixels
//    wide, light and dark, after loading, after a few entries and on an alert;
//    and the console's edge has 3:1 contrast against the page, in either
//    scheme, with the entry blurred (WCAG 2.1, 1.4.11).
// Saves a screenshot in each colour scheme.
//
// In WebKit, whose WebDriver cannot see the browser's console or its
// requests, nor run a script before the page's own, nor emulate touch, nor
// look at a page before its load has ended, the test leaves out the
// console's and the Blob URL's checks, the browsers without WebAssembly or
// its SIMD, the phone's touch (it clicks Run, in the narrowest window that
// MiniBrowser has), and the page before the program's script arrives. The requests that reach the
// test's server are checked in every engine.
//
// Usage: node page_test.mjs BROWSER SITE NATIVE_PROGRAM SCREENSHOTS
//   BROWSER: chromium, firefox or webkit (which needs an X server: xvfb-run
//   -a node page_test.mjs webkit ...); SITE: the page's folder, as built;
//   NATIVE_PROGRAM: the native primepi, the reference; SCREENSHOTS: the start
//   of the screenshots' paths, to which -light.png and -dark.png are added.
import { copyFileSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import {
  consoleRun, launchBrowser, newPage, openPage, pasteByEvent, prompt, promptsShown, reportedTime, serveFolder,
  transcript, typeEntry, waitForPrompts,
} from './drive_page.mjs';

const [browserName, site, nativeProgram, screenshots] = process.argv.slice(2);
if (!screenshots) {
  console.error('usage: node page_test.mjs chromium|firefox|webkit SITE NATIVE_PROGRAM SCREENSHOTS');
  process.exit(2);
}

const pageFiles = ['index.html', 'page.js', 'page.css', 'primepi-program.js'];
const entries = ['1000', '0', '10.9', '1e3', '2147483647', '4292870130', '4294967295', '-1', 'abc', '4294967296'];
const slowest = '4292870130';
const failures = [];
const check = (ok, message) => {
  if (!ok) {
    failures.push(`${browserName}: ${message}`);
  }
};
// The time figure varies from run to run, and is set aside.
const withoutTimes = (text) => text.replace(/Time : \d+ msec/g, 'Time : # msec');
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Collects what the page says in the browser's console, where the driver
// can see it.
function watchConsole(page) {
  const said = [];
  if (page.lacks?.has('console')) {
    return said;
  }
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      said.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => said.push(`page error: ${error.message}`));
  return said;
}

// The table of entries, one at a time.
async function checkEntries(page, where) {
  for (const entry of entries) {
    let ticks = null;
    if (entry === slowest) {
      // A timer of the page's own, which must keep firing while the worker counts.
      await page.evaluate(() => {
        window.ticks = [];
        window.ticker = setInterval(() => window.ticks.push(performance.now()), 5);
      });
    }
    const shown = await typeEntry(page, entry);
    if (entry === slowest) {
      ticks = await page.evaluate(() => {
        clearInterval(window.ticker);
        return window.ticks.length;
      });
    }
    const expected = consoleRun(nativeProgram, entry);
    check(withoutTimes(shown) === withoutTimes(expected),
      `${where}, entry ${entry}:\nexpected ${JSON.stringify(expected)}\ngot      ${JSON.stringify(shown)}`);
    // A screen reader hears the run's answer, and the keyboard stays in the entry.
    const heard = await page.$eval('#report', (element) => element.textContent);
    const answer = expected.slice(prompt.length + entry.length + 1).trim();
    check(withoutTimes(heard) === withoutTimes(answer), `${where}, entry ${entry}: the live region says ${JSON.stringify(heard)}`);
    const focused = await page.evaluate(() => document.activeElement?.id);
    check(focused === 'entry', `${where}, entry ${entry}: the focus is on ${focused}, not on the entry`);
    if (ticks !== null) {
      // A page that froze for the count would have fired its timer once or
      // not at all.
      check(ticks >= 3, `${where}: the page's timer fired ${ticks} times during a count of ${reportedTime(shown)} ms`);
    }
  }
}

// Types `typed` into the page with no pause for the answers, each a line
// ended by Enter, except those that `paste` says to paste whole; then checks
// that the console shows the native program's run for each line, in order,
// and nothing after them.
async function checkTypedAhead(page, where, lines, { paste = false } = {}) {
  const before = await transcript(page);
  const prompts = await promptsShown(page);
  for (const line of lines) {
    if (paste) {
      await page.$eval('#entry', (element, text) => {
        element.value = text;
        element.dispatchEvent(new Event('input', { bubbles: true }));
      }, line);
    } else {
      await page.type('#entry', line);
    }
    await page.keyboard.press('Enter');
  }
  await waitForPrompts(page, prompts + lines.length);
  await pause(500); // anything more would come in this time
  const shown = (await transcript(page)).slice(before.length - prompt.length);
  const expected = lines.map((line) => consoleRun(nativeProgram, line)).join('') + prompt;
  const label = paste ? `a paste of ${lines[0].length} characters` : lines.join(', ');
  check(withoutTimes(shown) === withoutTimes(expected),
    `${where}, ${label}:\nexpected ${JSON.stringify(expected.slice(0, 600))}\ngot      ${JSON.stringify(shown.slice(0, 600))}` +
    `\n(${expected.length} and ${shown.length} characters)`);
}

// Pastes `text` into the entry, then checks that the console shows the
// native program's run of each line in `lines`, in order and nothing after
// them, and that the entry holds `rest`, which is then cleared. By 'keys', as
// a person does: copied with Ctrl+C from a scratch text area (which turns a
// CR LF into LF) and pasted with Ctrl+V. By 'event': a paste event carrying
// the text as it stands, given to the event the way each browser takes it.
// By 'drop': a drop event carrying the text, as a column dragged in.
async function checkPastedLines(page, where, how, text, lines, rest) {
  const before = await transcript(page);
  const prompts = await promptsShown(page);
  if (how === 'keys') {
    await page.evaluate((text) => {
      const scratch = document.createElement('textarea');
      scratch.id = 'scratch';
      scratch.value = text;
      document.body.append(scratch);
      scratch.select();
    }, text);
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.$eval('#scratch', (element) => element.remove());
    await page.focus('#entry');
    await page.keyboard.press('v');
    await page.keyboard.up('Control');
  } else if (how === 'drop') {
    await page.$eval('#entry', (element, text) => {
      const data = new DataTransfer();
      data.setData('text/plain', text);
      element.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, text);
  } else {
    await pasteByEvent(page, text);
  }
  // A paste that goes wrong is said below, with what the console shows.
  await waitForPrompts(page, prompts + lines.length, 10000 + 200 * lines.length).catch(() => {});
  await pause(500); // anything more would come in this time
  const shown = (await transcript(page)).slice(before.length - prompt.length);
  const expected = lines.map((line) => consoleRun(nativeProgram, line)).join('') + prompt;
  check(withoutTimes(shown) === withoutTimes(expected),
    `${where}, a paste by ${how} of ${JSON.stringify(text)}:\nexpected ${JSON.stringify(expected)}\ngot      ${JSON.stringify(shown)}`);
  const left = await page.$eval('#entry', (element) => {
    const value = element.value;
    element.value = '';
    return value;
  });
  check(left === rest, `${where}, a paste by ${how} of ${JSON.stringify(text)}: the entry holds ${JSON.stringify(left)}, not ${JSON.stringify(rest)}`);
}

// A column longer than the page shows typed ahead: right after the paste, the
// first 100 lines that wait and how many more; then every line's run, in
// order.
async function checkLongColumn(page, where) {
  const column = Array.from({ length: 150 }, (_, i) => String(7 * i));
  const prompts = await promptsShown(page);
  const waiting = (await pasteByEvent(page, `${column.join('\n')}\n`)).typedAhead;
  // The first line has gone to the program, which was waiting for it.
  const shownAhead = `${column.slice(1, 101).join('\n')}\n(and 49 more lines)\n`;
  check(waiting === shownAhead, `${where}, a column of 150 lines: typed ahead, it shows ${JSON.stringify(waiting.slice(-200))}`);
  // A column that goes wrong is said below, with what the console shows.
  await waitForPrompts(page, prompts + column.length, 60000).catch(() => {});
  const shown = (await transcript(page)).split(prompt).slice(prompts).map((run) => prompt + run);
  const expected = [...column.map((line) => consoleRun(nativeProgram, line)), prompt];
  const wrong = expected.findIndex((run, i) => withoutTimes(run) !== withoutTimes(shown[i] ?? ''));
  check(wrong === -1 && shown.length === expected.length,
    `${where}, a column of 150 lines: run ${wrong} of ${shown.length - 1} shows ${JSON.stringify(shown[wrong])}`);
}

// On a phone, whose number pad may have no Enter: Chromium's emulation of a
// touch screen 375 pixels wide (in WebKit, whose driver emulates no touch,
// the narrowest window and a click). A tap on Run counts the entry; the
// form's submission, which a virtual keyboard's Go key sends, counts it too;
// and the focus is back in the entry after each, for the next number.
async function checkOnAPhone(browser, url, where) {
  const page = await newPage(browser);
  await page.setViewport({ width: 375, height: 740, isMobile: true, hasTouch: true });
  await openPage(page, url);
  for (const [how, entry, send] of [
    ['a tap on Run', '1000', () => page.tap('#run')],
    ["the keyboard's Go", '4292870130', () => page.$eval('#entry-form', (form) => form.requestSubmit())],
  ]) {
    const before = await transcript(page);
    const prompts = await promptsShown(page);
    await page.tap('#entry');
    await page.type('#entry', entry);
    await send();
    // A control that does nothing is said below, with what the console shows.
    await waitForPrompts(page, prompts + 1, 10000).catch(() => {});
    const shown = (await transcript(page)).slice(before.length - prompt.length);
    const expected = consoleRun(nativeProgram, entry) + prompt;
    check(withoutTimes(shown) === withoutTimes(expected),
      `${where}, on a phone, ${entry} by ${how}:\nexpected ${JSON.stringify(expected)}\ngot      ${JSON.stringify(shown)}`);
    const focused = await page.evaluate(() => document.activeElement?.id);
    check(focused === 'entry', `${where}, on a phone, after ${how}: the focus is on ${focused}, not on the entry`);
  }
  await page.close();
}

// Where the entry is in the window, and whether the page scrolls sideways.
function entryInView(page) {
  return page.evaluate(async () => {
    // Two frames: the resize handled, then laid out.
    for (let frame = 0; frame < 2; ++frame) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
    const box = document.getElementById('entry').getBoundingClientRect();
    return {
      top: box.top, bottom: box.bottom, height: window.innerHeight, width: window.innerWidth,
      scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth,
    };
  });
}

// The console follows its output and the window: after twelve entries the
// entry is in view; once the window is narrowed to a phone's 375 pixels,
// which wraps the lines anew, it still is, and the page does not scroll
// sideways.
async function checkFollowsOutput(page, where) {
  for (let i = 1; i <= 12; ++i) {
    await typeEntry(page, String(i * 1000));
  }
  for (const [width, when] of [[1280, 'after twelve entries'], [375, 'narrowed to a phone\'s width after twelve entries']]) {
    await page.setViewport({ width, height: 640 });
    const view = await entryInView(page);
    check(view.width <= width + 100, `${where}, ${when}: the window is ${view.width} pixels wide, not ${width}`);
    check(view.top >= 0 && view.bottom <= view.height,
      `${where}, ${when}: the entry is at ${view.top} to ${view.bottom}, outside a viewport ${view.height} high`);
    check(view.scrollWidth <= view.clientWidth,
      `${where}, ${when}: the page is ${view.scrollWidth} pixels wide, and scrolls sideways`);
  }
}

// Every scenario of a working page, served (url over HTTP) or opened as a file.
async function checkWorkingPage(browser, url, where) {
  const page = await newPage(browser);
  const said = watchConsole(page);
  // Nothing leaves the page's own files: its folder, or its origin.
  const foreign = [];
  const own = url.slice(0, url.lastIndexOf('/') + 1);
  if (!page.lacks?.has('requests')) {
    page.on('request', (request) => {
      const requested = request.url();
      if (!requested.startsWith(own) && !requested.startsWith('data:') && !requested.startsWith('blob:')) {
        foreign.push(requested);
      }
    });
  }
  await page.setViewport({ width: 375, height: 800 });
  // The Blob URLs that the page makes, and those it revokes, where a script
  // can watch them from before the page's own.
  const watchBlobs = !page.lacks?.has('scripts before the page');
  if (watchBlobs) {
    await page.evaluateOnNewDocument(() => {
      window.blobUrls = { made: [], revoked: [] };
      const [make, revoke] = [URL.createObjectURL, URL.revokeObjectURL];
      URL.createObjectURL = (object) => {
        const url = make(object);
        window.blobUrls.made.push(url);
        return url;
      };
      URL.revokeObjectURL = (url) => {
        window.blobUrls.revoked.push(url);
        revoke(url);
      };
    });
  }
  await openPage(page, url);
  // Once the worker runs, the page keeps neither its Blob URL nor the base64.
  const kept = await page.evaluate(() => ({
    unrevoked: window.blobUrls?.made.filter((url) => !window.blobUrls.revoked.includes(url)).length,
    made: window.blobUrls?.made.length,
    base64: primepiWasm === null ? 'dropped' : `a ${typeof primepiWasm}`,
  }));
  check((!watchBlobs || (kept.made === 1 && kept.unrevoked === 0)) && kept.base64 === 'dropped',
    `${where}: once the program runs, ${kept.unrevoked} of ${kept.made} Blob URLs are not revoked, and the base64 is ${kept.base64}`);
  await checkEntries(page, where);
  await checkTypedAhead(page, where, [slowest, '1000']);
  await checkTypedAhead(page, where, ['7', '0', '1', '2', '100', '-5', 'abc', '1e9', '4294967295', '36', '37', '60',
    '4294967280', '4294967291', '12abc', '65536', '99999989', '3000000000', '2', '29']);
  await checkTypedAhead(page, where, ['1000 '.repeat(20000)], { paste: true });
  await checkTypedAhead(page, where, ['abc def '.repeat(1250)], { paste: true });
  await checkPastedLines(page, where, 'keys', '1000\n2000\n3000\n', ['1000', '2000', '3000'], '');
  await checkPastedLines(page, where, 'keys', '1000\n20', ['1000'], '20');
  await checkPastedLines(page, where, 'event', '1000\r\n2000\r\n', ['1000', '2000'], '');
  await checkPastedLines(page, where, 'event', '1000\n2000\n3000\n', ['1000', '2000', '3000'], '');
  await checkPastedLines(page, where, 'drop', '1000\r\n2000\n30', ['1000', '2000'], '30');
  await checkLongColumn(page, where);
  await page.close();

  if (browserName !== 'firefox') {
    await checkOnAPhone(browser, url, where);
  }

  const resized = await newPage(browser);
  said.push(...watchConsole(resized));
  await resized.setViewport({ width: 1280, height: 640 });
  await openPage(resized, url);
  await checkFollowsOutput(resized, where);
  await resized.close();
  check(said.length === 0, `${where}: the browser's console says:\n${said.join('\n')}`);
  check(foreign.length === 0, `${where}: requests beyond the page's own files:\n${foreign.join('\n')}`);
}

// A copy of the page's files in a new folder, the fault planted by `plant`,
// given the folder. Resolves to the folder.
function plantedCopy(plant) {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'primepi-page-'));
  for (const file of pageFiles) {
    copyFileSync(path.join(site, file), path.join(folder, file));
  }
  plant(folder);
  return folder;
}

function editFile(file, edit) {
  const text = readFileSync(file, 'utf8');
  const edited = edit(text);
  if (edited === text) {
    throw new Error(`the fault was not planted in ${file}`);
  }
  writeFileSync(file, edited);
}

// The program's script with `statement` planted where the program writes,
// run once it has written an answer.
const afterAnswer = (text, statement) => text.replace('writeOutput(bytes) {',
  `writeOutput(bytes) { if (new TextDecoder().decode(bytes).includes('-->')) { ${statement} }`);

// Each fault, and the words that its sentence must hold.
const faults = [
  {
    name: 'the program script missing',
    plant: (folder) => rmSync(path.join(folder, 'primepi-program.js')),
    says: /primepi-program\.js is missing/,
  },
  {
    name: 'the program script cut to half its bytes',
    plant: (folder) => {
      const file = path.join(folder, 'primepi-program.js');
      truncateSync(file, Math.floor(statSync(file).size / 2));
    },
    says: /primepi-program\.js is damaged/,
  },
  {
    name: 'the module corrupt',
    plant: (folder) => editFile(path.join(folder, 'primepi-program.js'),
      (text) => text.replace(/(let primepiWasm = 'AGFzbQEAAAA)(.{4000})/, (_, start, rest) => start + 'A'.repeat(rest.length))),
    says: /primepi-program\.js is damaged/,
  },
  {
    name: 'no worker allowed to start',
    plant: (folder) => editFile(path.join(folder, 'index.html'), (text) => text.replace('worker-src blob:', "worker-src 'none'")),
    says: /did not start its Web Worker/,
  },
  {
    name: 'the program ending abnormally in the middle of a run',
    plant: (folder) => editFile(path.join(folder, 'primepi-program.js'),
      (text) => afterAnswer(text, "throw new Error('planted');")),
    says: /stopped in the middle of a run/,
    entry: '1000',
  },
  {
    // Outside the run's promise: only the worker's own error handler sees it.
    name: 'the program failing in a timer of its worker, after an answer',
    plant: (folder) => editFile(path.join(folder, 'primepi-program.js'),
      (text) => afterAnswer(text, "setTimeout(() => { throw new Error('planted'); });")),
    says: /stopped in the middle of a run/,
    entry: '1000',
  },
  {
    // The same, with the worker's error handler gone, so that the error
    // reaches the page: a worker that has spoken has started, and crashed.
    name: "an error in the worker's timer reaching the page, after an answer",
    plant: (folder) => editFile(path.join(folder, 'primepi-program.js'), (text) => afterAnswer(
      text.replace("self.addEventListener('error',", "self.addEventListener('planted-no-error',"),
      "setTimeout(() => { throw new Error('planted'); });")),
    says: /stopped in the middle of a run/,
    entry: '1000',
  },
];

// The console with its prompt is there before the program's script arrives,
// held back 3 seconds, and nothing moves when the program takes over.
async function checkPromptBeforeProgram(browser) {
  const page = await newPage(browser);
  if (page.lacks?.has('a page before its load')) {
    await page.close();
    return;
  }
  const server = await serveFolder(site, { 'primepi-program.js': 3000 });
  const state = () => page.evaluate(() => {
    const place = (id) => JSON.stringify(document.getElementById(id).getBoundingClientRect());
    return {
      arrived: typeof primepiWorker === 'function',
      shown: document.getElementById('earlier-runs').textContent + document.getElementById('this-run').textContent,
      status: document.getElementById('status').textContent,
      focused: document.activeElement?.id,
      places: ['console', 'entry', 'run', 'status', 'alert'].map(place).join(' ') +
        JSON.stringify(document.querySelector('footer').getBoundingClientRect()),
    };
  });
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  const before = await state();
  check(!before.arrived && before.shown === prompt && /Loading the program/.test(before.status) && before.focused === 'entry',
    `before the program arrives the page shows ${JSON.stringify(before)}`);
  await waitForPrompts(page, 1);
  const after = await state();
  check(after.shown === prompt && after.status === '' && after.places === before.places,
    `once the program runs the page shows ${JSON.stringify(after)}, where it first showed ${JSON.stringify(before)}`);
  await page.close();
  server.close();
}

// The alert's sentence, once it is there, and whether the entry is disabled,
// waited for at most `seconds`.
async function alertShown(page, seconds) {
  try {
    await page.waitForFunction(() => document.getElementById('alert').textContent !== '', { timeout: seconds * 1000, polling: 50 });
  } catch {
    return { sentence: '(none)', disabled: false };
  }
  return page.evaluate(() => ({
    sentence: document.getElementById('alert').textContent,
    role: document.getElementById('alert').getAttribute('role'),
    disabled: document.getElementById('entry').disabled && document.getElementById('run').disabled,
    status: document.getElementById('status').textContent,
  }));
}

async function checkFaults(browser) {
  for (const fault of faults) {
    const folder = plantedCopy(fault.plant);
    const server = await serveFolder(folder);
    for (const [where, url] of [['over HTTP', server.url], ['as a file', pathToFileURL(path.join(folder, 'index.html')).href]]) {
      const page = await newPage(browser);
      await page.goto(url);
      if (fault.entry) {
        await waitForPrompts(page, 1);
        await page.type('#entry', fault.entry);
        await page.keyboard.press('Enter');
      }
      const shown = await alertShown(page, 5);
      check(fault.says.test(shown.sentence) && shown.role === 'alert' && shown.disabled && shown.status === '',
        `${where}, ${fault.name}: the alert says ${JSON.stringify(shown.sentence)} (entry and Run disabled: ${shown.disabled}, ` +
        `status ${JSON.stringify(shown.status)})`);
      await page.close();
    }
    server.close();
    rmSync(folder, { recursive: true });
  }

  // Browsers without WebAssembly, or without its SIMD, as the page sees them:
  // a sentence in place of the console, and nothing more loaded. (That takes
  // a script before the page's own, which WebDriver cannot run.)
  const server = await serveFolder(site);
  for (const [lack, says, take] of [
    ['WebAssembly', /has no WebAssembly/, () => { delete globalThis.WebAssembly; }],
    ['WebAssembly SIMD', /needs WebAssembly with SIMD/, () => { WebAssembly.validate = () => false; }],
  ]) {
    const page = await newPage(browser);
    if (page.lacks?.has('scripts before the page')) {
      await page.close();
      break;
    }
    await page.evaluateOnNewDocument(take);
    const requestsBefore = server.requests.length;
    await page.goto(server.url);
    const shown = await alertShown(page, 5);
    const consoleHidden = await page.$eval('#console', (element) => element.hidden);
    check(says.test(shown.sentence) && consoleHidden,
      `without ${lack} the alert says ${JSON.stringify(shown.sentence)}, and the console is hidden: ${consoleHidden}`);
    const loaded = server.requests.slice(requestsBefore);
    check(!loaded.includes('/primepi-program.js'), `without ${lack} the page still loads ${loaded.join(', ')}`);
    await page.close();
  }
  server.close();
}

// axe-core, from the test's own packages, never shipped with the page.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const results = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    return results.violations.map((violation) =>
      `${violation.id}: ${violation.nodes.map((node) => `${node.html} (${node.failureSummary})`).join('; ')}`);
  });
}

// The contrast ratio of two computed colours, 'rgb(r, g, b)', as WCAG 2.1
// defines it.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((value) => {
      const channel = Number(value) / 255;
      return channel <= 0.04045 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [darker, lighter] = [luminance(first), luminance(second)].sort((a, b) => a - b);
  return (lighter + 0.05) / (darker + 0.05);
}

// The console's edge against the page, the entry blurred: 3:1 at least.
async function checkConsoleEdge(page, where) {
  const colours = await page.evaluate(() => {
    document.getElementById('entry').blur();
    const edge = getComputedStyle(document.getElementById('console'));
    return {
      page: getComputedStyle(document.documentElement).backgroundColor,
      edge: edge.borderTopColor,
      width: parseFloat(edge.borderTopWidth),
      focused: document.activeElement?.id,
    };
  });
  const ratio = contrast(colours.page, colours.edge);
  check(colours.width >= 1 && ratio >= 3 && colours.focused !== 'entry',
    `${where}: the console's edge, ${colours.width} pixels of ${colours.edge} on the page's ${colours.page}, ` +
    `has a contrast of ${ratio.toFixed(2)} (focus on ${colours.focused})`);
}

async function checkAccessibility(browser, colorScheme, serverUrl, missingUrl) {
  for (const width of [1280, 375]) {
    const where = `${colorScheme}, ${width} pixels wide`;
    const page = await newPage(browser, colorScheme);
    await page.setViewport({ width, height: 800 });
    await openPage(page, serverUrl);
    const loaded = await axeViolations(page);
    check(loaded.length === 0, `${where}, loaded: ${loaded.join('\n')}`);
    await checkConsoleEdge(page, where);
    await page.focus('#entry');
    for (const entry of ['1000', '-1', '4292870130']) {
      await typeEntry(page, entry);
    }
    const afterEntries = await axeViolations(page);
    check(afterEntries.length === 0, `${where}, after entries: ${afterEntries.join('\n')}`);
    if (width === 1280) {
      await page.setViewport({ width: 720, height: 640 });
      await page.screenshot({ path: `${screenshots}-${colorScheme}.png`, fullPage: true });
    }
    await page.close();

    const alerting = await newPage(browser, colorScheme);
    await alerting.setViewport({ width, height: 800 });
    await alerting.goto(missingUrl);
    await alertShown(alerting, 5);
    const onAlert = await axeViolations(alerting);
    check(onAlert.length === 0, `${where}, on an alert: ${onAlert.join('\n')}`);
    await alerting.close();
  }
}

const server = await serveFolder(site);
const missing = plantedCopy((folder) => rmSync(path.join(folder, 'primepi-program.js')));
const missingServer = await serveFolder(missing);
try {
  for (const colorScheme of ['light', 'dark']) {
    const browser = await launchBrowser(browserName, colorScheme);
    try {
      if (colorScheme === 'light') {
        await checkWorkingPage(browser, server.url, 'over HTTP');
        const unexpected = server.requests.filter((name) => !pageFiles.map((file) => `/${file}`).includes(name));
        check(unexpected.length === 0, `requests for files the page does not have: ${unexpected.join(', ')}`);
        await checkWorkingPage(browser, pathToFileURL(path.join(site, 'index.html')).href, 'as a file');
        await checkPromptBeforeProgram(browser);
        await checkFaults(browser);
      }
      await checkAccessibility(browser, colorScheme, server.url, missingServer.url);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
  missingServer.close();
  rmSync(missing, { recursive: true });
}

if (failures.length > 0) {
  console.log(`${failures.length} failed:\n${failures.join('\n\n')}`);
  process.exit(1);
}
console.log(`${browserName}: the page works served and as a file, types ahead, shows its prompt before the program arrives, says each fault, and passes axe-core`);
