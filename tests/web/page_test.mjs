// The web page in a real browser, driven as a person would: types a table of
// entries, each followed by Enter, and checks that the page shows for each
// what the native program writes for it, with the entry echoed as a console
// echoes it; that the page stays responsive during the slowest count; that
// no error reaches the browser's console and no request leaves the page's
// origin; that each answer reaches the live region for screen readers and
// the focus stays in the entry; that the layout holds on a 375-pixel-wide
// phone screen; and that a browser without WebAssembly SIMD is told so. Saves
// a screenshot.
//
// Usage: node page_test.mjs BROWSER SITE NATIVE_PROGRAM SCREENSHOT
//   BROWSER: chromium or firefox; SITE: the page's folder, as built;
//   NATIVE_PROGRAM: the native primepi, the reference; SCREENSHOT: a PNG path.
import {
  launchBrowser, nativeOutput, openPage, prompt, reportedTime, serveFolder, typeEntry,
} from './drive_page.mjs';

const [browserName, site, nativeProgram, screenshotPath] = process.argv.slice(2);
if (!screenshotPath) {
  console.error('usage: node page_test.mjs chromium|firefox SITE NATIVE_PROGRAM SCREENSHOT');
  process.exit(2);
}

const entries = ['1000', '0', '10.9', '1e3', '2147483647', '4292870130', '4294967295', '-1', 'abc', '4294967296'];
const slowest = '4292870130';
const failures = [];
const check = (ok, message) => {
  if (!ok) {
    failures.push(message);
  }
};
// The time figure varies from run to run, and is set aside.
const withoutTime = (text) => text.replace(/Time : \d+ msec/, 'Time : # msec');

const server = await serveFolder(site);
const browser = await launchBrowser(browserName);
try {
  const page = await browser.newPage();
  const consoleErrors = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') {
      consoleErrors.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => consoleErrors.push(`page error: ${error.message}`));
  const foreignRequests = [];
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(`${server.origin}/`) && !url.startsWith('data:')) {
      foreignRequests.push(url);
    }
  });

  await page.setViewport({ width: 375, height: 800 });
  await openPage(page, server.origin);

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
    const native = nativeOutput(nativeProgram, entry);
    // A console echoes the entry after the prompt; the native program, fed
    // from a pipe, has none.
    const expected = native.startsWith(prompt) ? `${prompt}${entry}\n${native.slice(prompt.length)}` : native;
    check(withoutTime(shown) === withoutTime(expected),
      `entry ${entry}:\nexpected ${JSON.stringify(expected)}\ngot      ${JSON.stringify(shown)}`);
    // A screen reader hears the run's answer, and the keyboard stays in the entry.
    const heard = await page.$eval('#report', (element) => element.textContent);
    const answer = native.slice(prompt.length).trim();
    check(withoutTime(heard) === withoutTime(answer), `entry ${entry}: the live region says ${JSON.stringify(heard)}`);
    const focused = await page.evaluate(() => document.activeElement?.id);
    check(focused === 'entry', `entry ${entry}: the focus is on ${focused}, not on the entry`);
    const time = reportedTime(shown);
    if (ticks !== null) {
      // A page that froze for the count would have fired its timer once or
      // not at all.
      check(ticks >= 3, `the page's timer fired ${ticks} times during a count of ${time} ms`);
    }
    console.log(`${browserName}: ${entry}: ${time === null ? 'rejected' : `${time} msec`}`);
  }

  const layout = await page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth,
    clientWidth: document.documentElement.clientWidth,
  }));
  check(layout.scrollWidth <= layout.clientWidth,
    `at 375 pixels wide the page is ${layout.scrollWidth} pixels wide, and scrolls sideways`);
  check(consoleErrors.length === 0, `the browser's console says:\n${consoleErrors.join('\n')}`);
  check(foreignRequests.length === 0, `requests beyond the page's origin:\n${foreignRequests.join('\n')}`);
  const unexpected = server.requests.filter(
    (name) => !['/index.html', '/page.js', '/page.css', '/primepi-web.js', '/primepi-web.wasm'].includes(name));
  check(unexpected.length === 0, `requests for files the page does not have: ${unexpected.join(', ')}`);

  await page.setViewport({ width: 720, height: 640 });
  await page.screenshot({ path: screenshotPath, fullPage: true });

  // A browser without WebAssembly SIMD, as the page sees it, gets a sentence
  // that says so in place of the console, and loads nothing more.
  const withoutSimd = await browser.newPage();
  await withoutSimd.evaluateOnNewDocument(() => {
    WebAssembly.validate = () => false;
  });
  const requestsBefore = server.requests.length;
  await withoutSimd.goto(`${server.origin}/index.html`);
  const notice = await withoutSimd.$eval('#status', (element) => element.textContent);
  const consoleHidden = await withoutSimd.$eval('#console', (element) => element.hidden);
  check(/needs WebAssembly with SIMD/.test(notice) && consoleHidden,
    `without WebAssembly SIMD the page says ${JSON.stringify(notice)}, and hides its console: ${consoleHidden}`);
  const loaded = server.requests.slice(requestsBefore);
  check(!loaded.some((name) => name.startsWith('/primepi-web')),
    `without WebAssembly SIMD the page still loads ${loaded.join(', ')}`);
} finally {
  await browser.close();
  server.close();
}

if (failures.length > 0) {
  console.log(`${browserName}: ${failures.length} failed:\n${failures.join('\n\n')}`);
  process.exit(1);
}
console.log(`${browserName}: ${entries.length} entries shown as the native program writes them`);
