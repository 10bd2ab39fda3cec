// What the page's test and its benchmark share: a static server for the
// page's folder on 127.0.0.1, a headless browser, and the page driven as a
// person would: entries typed and ended by Enter.
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webdriver.mjs';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
};

// Serves the files of `folder` on a free port of 127.0.0.1, and notes the path
// of every request; a file named in `delays` is answered that many ms late,
// as a slow network would. Resolves to { origin, url, requests, close() },
// where url is the page's.
export function serveFolder(folder, delays = {}) {
  const requests = [];
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? 'index.html' : path.basename(url.pathname);
    try {
      const body = await readFile(path.join(folder, name));
      await new Promise((resolve) => setTimeout(resolve, delays[name] ?? 0));
      response.writeHead(200, { 'Content-Type': contentTypes[path.extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const origin = `http://127.0.0.1:${server.address().port}`;
      resolve({ origin, url: `${origin}/index.html`, requests, close: () => server.close() });
    });
  });
}

// Debian's Chromium or Firefox ESR, headless, driven by puppeteer, or
// WebKitGTK's MiniBrowser, driven by WebDriver (webdriver.mjs), which needs
// an X server. Firefox and WebKit take their colour scheme, 'light' or
// 'dark', when they start; Chromium's is set page by page (newPage).
export function launchBrowser(name, colorScheme = 'light') {
  if (name === 'webkit') {
    return launchWebKit(colorScheme);
  }
  if (name === 'chromium') {
    // As root, Chromium runs only without its sandbox.
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  }
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      extraPrefsFirefox: { 'layout.css.prefers-color-scheme.content-override': colorScheme === 'dark' ? 0 : 1 },
    });
  }
  throw new Error(`no such browser: ${name} (chromium, firefox or webkit)`);
}

// A new page in the colour scheme, 'light' or 'dark', where the browser lets
// puppeteer set it (Chromium); Firefox keeps the one it was started with.
export async function newPage(browser, colorScheme = 'light') {
  const page = await browser.newPage();
  if ((await browser.version()).toLowerCase().includes('chrom')) {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: colorScheme }]);
  }
  return page;
}

export const prompt = 'Input a positive integer (0 - 4294967295) : ';

// The console's text as the page shows it: the runs that have ended, then the
// one going on.
export function transcript(page) {
  return page.evaluate(() =>
    document.getElementById('earlier-runs').textContent + document.getElementById('this-run').textContent);
}

// Waits until the console shows `prompts` prompts, the program waits for an
// entry, and no line typed ahead is left; rejects after `timeout` ms.
export function waitForPrompts(page, prompts, timeout = 60000) {
  return page.waitForFunction(
    (prompt, prompts) => {
      const shown = document.getElementById('earlier-runs').textContent +
        document.getElementById('this-run').textContent;
      return shown.split(prompt).length - 1 >= prompts &&
        document.getElementById('console').getAttribute('aria-busy') === 'false' &&
        document.getElementById('typed-ahead').textContent === '';
    },
    { timeout, polling: 50 },
    prompt,
    prompts,
  );
}

// Opens the page at `url` and waits for the program's first prompt.
export async function openPage(page, url) {
  await page.goto(url);
  await waitForPrompts(page, 1);
}

// How many prompts the console shows.
export async function promptsShown(page) {
  return (await transcript(page)).split(prompt).length - 1;
}

// Types `entry` and Enter into the page, as a user would, and waits for the
// next prompt. Resolves to what the console shows of that run: the prompt,
// the echoed entry and what the program wrote.
export async function typeEntry(page, entry) {
  const before = await transcript(page);
  const prompts = await promptsShown(page);
  await page.type('#entry', entry);
  await page.keyboard.press('Enter');
  await waitForPrompts(page, prompts + 1);
  const after = await transcript(page);
  return after.slice(before.length - prompt.length, after.length - prompt.length);
}

// Pastes `text` into the entry by a paste event that carries it, as each
// browser takes it: Chromium reads clipboardData, Firefox makes its own from
// dataType and data. Resolves to when the paste began, by the page's clock,
// and what the page shows typed ahead right after it.
export function pasteByEvent(page, text) {
  return page.$eval('#entry', (element, text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const began = performance.now();
    element.dispatchEvent(new ClipboardEvent('paste', {
      clipboardData: data, dataType: 'text/plain', data: text, bubbles: true, cancelable: true,
    }));
    return { began, typedAhead: document.getElementById('typed-ahead').textContent };
  }, text);
}

// The milliseconds in a report, or null.
export function reportedTime(text) {
  const match = /Time : (\d+) msec/.exec(text);
  return match ? Number(match[1]) : null;
}

// What the native program writes for `entry`, run with it on standard input.
export function nativeOutput(program, entry) {
  const result = spawnSync(program, { input: `${entry}\n`, encoding: 'utf8', maxBuffer: 1 << 24 });
  if (result.error) {
    throw result.error;
  }
  return result.stdout;
}

// What a console shows of a run of the native program for `entry`: the
// prompt, the entry echoed after it, and the rest of what it wrote.
export function consoleRun(program, entry) {
  const native = nativeOutput(program, entry);
  return native.startsWith(prompt) ? `${prompt}${entry}\n${native.slice(prompt.length)}` : native;
}
