// A long column pasted into the page: LINES lines (10,000 unless told), each
// a small number, pasted at once as a paste event carries them. Checks that
// every answer arrives, in order, and prints how long the first and the last
// 1,000 answers took and their ratio, which a page that costs the same per
// line keeps near 1. The times are taken in the page, as each answer reaches
// its live region.
//
// Usage: node page_column.mjs chromium|firefox|webkit SITE [LINES]
//   (webkit needs an X server: xvfb-run -a node page_column.mjs webkit ...)
import { launchBrowser, openPage, pasteByEvent, prompt, serveFolder, transcript } from '../tests/web/drive_page.mjs';

const [browserName, site, linesText = '10000'] = process.argv.slice(2);
const lines = Number(linesText);
const block = Math.min(1000, Math.floor(lines / 2));
const numbers = Array.from({ length: lines }, (_, i) => String(1000 + i));

const server = await serveFolder(site);
const browser = await launchBrowser(browserName);
let failed = false;
try {
  const page = await browser.newPage();
  await openPage(page, server.url);
  await page.evaluate(() => {
    window.answered = [];
    const report = document.getElementById('report');
    // Each run's answer replaces the live region's text.
    new MutationObserver((records) => {
      const now = performance.now();
      for (const record of records) {
        if (record.addedNodes.length > 0) {
          window.answered.push(now);
        }
      }
    }).observe(report, { childList: true });
  });
  const start = (await pasteByEvent(page, `${numbers.join('\n')}\n`)).began;
  // Polled from here, a second apart, for at most half an hour: one long
  // wait in the page would outlast the driver's time-out for a call.
  for (const end = Date.now() + 30 * 60000; (await page.evaluate(() => window.answered.length)) < lines;) {
    if (Date.now() > end) {
      throw new Error(`${browserName}: not every line answered in half an hour`);
    }
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
  const answered = await page.evaluate(() => window.answered);
  const shown = await transcript(page);
  const runs = shown.split(prompt).slice(1, -1);
  const inOrder = runs.length === lines &&
    runs.every((run, i) => run.startsWith(`${numbers[i]}\nworking...\n\n--> primepi( ${numbers[i]} ) = `));
  if (!inOrder) {
    failed = true;
    const wrong = runs.findIndex((run, i) => !run.startsWith(`${numbers[i]}\n`));
    console.log(`${browserName}: ${runs.length} runs of ${lines}; the first out of order is run ${wrong}: ${JSON.stringify(runs[wrong]?.slice(0, 80))}`);
  }
  const first = answered[block - 1] - start;
  const last = answered[lines - 1] - answered[lines - block - 1];
  console.log(`${browserName}: ${lines} lines in ${((answered[lines - 1] - start) / 1000).toFixed(1)} s, ` +
    `every answer in order: ${inOrder}; the first ${block} in ${(first / 1000).toFixed(2)} s, ` +
    `the last ${block} in ${(last / 1000).toFixed(2)} s: ${(last / first).toFixed(2)} times as long`);
  await page.close();
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
