// What the page's test and its benchmark share: a static server for the
// page's folder on 127.0.0.1, a headless browser, and the page driven as a
// person would, one entry at a time.
import { spawnSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves the files of `folder` on a free port of 127.0.0.1, and notes the path
// of every request. Resolves to { origin, requests, close() }.
export function serveFolder(folder) {
  const requests = [];
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? 'index.html' : path.basename(url.pathname);
    try {
      const body = await readFile(path.join(folder, name));
      response.writeHead(200, { 'Content-Type': contentTypes[path.extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ origin: `http://127.0.0.1:${port}`, requests, close: () => server.close() });
    });
  });
}

// Debian's Chromium or Firefox ESR, headless, driven by puppeteer.
export function launchBrowser(name) {
  if (name === 'chromium') {
    // As root, Chromium runs only without its sandbox.
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  }
  if (name === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true });
  }
  throw new Error(`no such browser: ${name} (chromium or firefox)`);
}

export const prompt = 'Input a positive integer (0 - 4294967295) : ';

// Opens the page and waits for the program's first prompt.
export async function openPage(page, origin) {
  await page.goto(`${origin}/index.html`);
  await waitForPrompt(page, 0);
}

// The console's text as the page shows it.
export function transcript(page) {
  return page.$eval('#transcript', (element) => element.textContent);
}

// Waits until the console has grown past `length` characters and the program
// waits for a new entry.
function waitForPrompt(page, length) {
  return page.waitForFunction(
    (length) => {
      const shown = document.getElementById('transcript').textContent;
      return shown.length > length && !document.getElementById('entry').readOnly;
    },
    { timeout: 60000, polling: 50 },
    length,
  );
}

// Types `entry` and Enter into the page, as a user would, and waits for the
// next prompt. Resolves to what the console shows of that run: the prompt,
// the echoed entry and what the program wrote.
export async function typeEntry(page, entry) {
  const before = await transcript(page);
  await page.type('#entry', entry);
  await page.keyboard.press('Enter');
  await waitForPrompt(page, before.length + entry.length + 1);
  const after = await transcript(page);
  return after.slice(before.length - prompt.length, after.length - prompt.length);
}

// The milliseconds in a report, or null.
export function reportedTime(text) {
  const match = /Time : (\d+) msec/.exec(text);
  return match ? Number(match[1]) : null;
}

// What the native program writes for `entry`, run with it on standard input.
export function nativeOutput(program, entry) {
  const result = spawnSync(program, { input: `${entry}\n`, encoding: 'utf8' });
  if (result.error) {
    throw result.error;
  }
  return result.stdout;
}
