// The page's own reported time for the slowest count, n = 4292870130, in a
// headless browser: the first count after the page loads (a new page each
// time) and later counts in the same page. Prints the median of each, in
// milliseconds, as "first MS" and "later MS". Run by wasm_speed.sh.
//
// Usage: node page_speed.mjs chromium|firefox SITE [RUNS]
import { launchBrowser, openPage, reportedTime, serveFolder, typeEntry } from '../tests/web/drive_page.mjs';

const [browserName, site, runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);
const slowest = '4292870130';
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serveFolder(site);
const browser = await launchBrowser(browserName);
try {
  const first = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await openPage(page, server.url);
    first.push(reportedTime(await typeEntry(page, slowest)));
    await page.close();
  }
  const page = await browser.newPage();
  await openPage(page, server.url);
  await typeEntry(page, slowest);
  const later = [];
  for (let i = 0; i < runs; ++i) {
    later.push(reportedTime(await typeEntry(page, slowest)));
  }
  console.log(`first ${median(first)} (${first.join(' ')})`);
  console.log(`later ${median(later)} (${later.join(' ')})`);
} finally {
  await browser.close();
  server.close();
}
