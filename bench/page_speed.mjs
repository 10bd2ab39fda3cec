// The page's own reported times in a browser, for n = 1000 and for the
// slowest count, n = 4292870130: the first count after the page loads (a new
// page each time) and later counts in the same page. Prints the median of
// each, in milliseconds, one line each: "first 1000 MS (all)", "later 1000 MS
// (all)", and the same for 4292870130. Run by wasm_speed.sh.
//
// Usage: node page_speed.mjs chromium|firefox|webkit SITE [RUNS]
//   (webkit needs an X server: xvfb-run -a node page_speed.mjs webkit ...)
import { launchBrowser, openPage, reportedTime, serveFolder, typeEntry } from '../tests/web/drive_page.mjs';

const [browserName, site, runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serveFolder(site);
const browser = await launchBrowser(browserName);
try {
  for (const n of ['1000', '4292870130']) {
    const first = [];
    for (let i = 0; i < runs; ++i) {
      const page = await browser.newPage();
      await openPage(page, server.url);
      first.push(reportedTime(await typeEntry(page, n)));
      await page.close();
    }
    const page = await browser.newPage();
    await openPage(page, server.url);
    await typeEntry(page, n);
    const later = [];
    for (let i = 0; i < runs; ++i) {
      later.push(reportedTime(await typeEntry(page, n)));
    }
    await page.close();
    console.log(`first ${n} ${median(first)} (${first.join(' ')})`);
    console.log(`later ${n} ${median(later)} (${later.join(' ')})`);
  }
} finally {
  await browser.close();
  server.close();
}
