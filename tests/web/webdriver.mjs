// WebKit for the page's test and benchmark: WebKitGTK's MiniBrowser, driven
// through WebKitWebDriver with plain W3C WebDriver calls over HTTP, under an
// X server (run the test with xvfb-run). It gives the part of puppeteer's
// Browser and Page that the test and the benchmark use, one page at a time
// in the browser's one window.
//
// WebDriver has no way to see the browser's console or its requests, to run
// a script before the page's own, to emulate touch or to set the colour
// scheme of a running browser: `page.lacks` names what the test must leave
// out, and on() and evaluateOnNewDocument() refuse. A tap is a click, and the
// colour scheme is GTK's, given when the browser starts.
import { spawn } from 'node:child_process';
import { readdirSync, writeFileSync } from 'node:fs';
import net from 'node:net';

// WebDriver's codes for the keys that the test presses by name.
const keyCodes = { Enter: '\uE007', Control: '\uE009' };
const elementKey = 'element-6066-11e4-a52e-4f735466cecf';
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Debian keeps MiniBrowser beside WebKitGTK's own processes.
function miniBrowser() {
  for (const triplet of readdirSync('/usr/lib')) {
    for (const api of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      try {
        if (readdirSync(`/usr/lib/${triplet}/${api}`).includes('MiniBrowser')) {
          return `/usr/lib/${triplet}/${api}/MiniBrowser`;
        }
      } catch {
        // not this one
      }
    }
  }
  throw new Error('MiniBrowser not found: apt-get install webkit2gtk-driver');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One WebDriver command; resolves to its value, or rejects with its error.
async function command(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const { value } = await response.json();
  if (!response.ok) {
    throw new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
  }
  return value;
}

class WebKitPage {
  lacks = new Set(['console', 'requests', 'scripts before the page', 'touch', 'a page before its load']);
  #call;
  keyboard;

  constructor(call) {
    this.#call = call;
    const keys = (...actions) => call('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions }] });
    const code = (key) => keyCodes[key] ?? key;
    this.keyboard = {
      press: (key) => keys({ type: 'keyDown', value: code(key) }, { type: 'keyUp', value: code(key) }),
      down: (key) => keys({ type: 'keyDown', value: code(key) }),
      up: (key) => keys({ type: 'keyUp', value: code(key) }),
    };
  }

  goto(url) {
    return this.#call('POST', '/url', { url });
  }

  // fn's source, called in the page with args (which JSON carries); its
  // result, awaited there, comes back through JSON. A string is a script.
  async evaluate(fn, ...args) {
    if (typeof fn === 'string') {
      return this.#call('POST', '/execute/sync', { script: `${fn}\n;return null;`, args: [] });
    }
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`;
    const result = await this.#call('POST', '/execute/async', { script, args });
    if ('error' in result) {
      throw new Error(`in the page: ${result.error}`);
    }
    return result.value;
  }

  // fn called in the page with the first element that selector finds.
  $eval(selector, fn, ...args) {
    const withElement = new Function('selector', 'args', `return (${fn})(document.querySelector(selector), ...args);`);
    return this.evaluate(withElement, selector, args);
  }

  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate(fn, ...args)) {
        return;
      }
      if (Date.now() > end) {
        throw new Error(`Waiting failed: ${timeout}ms exceeded`);
      }
      await pause(polling);
    }
  }

  async #element(selector) {
    const found = await this.#call('POST', '/element', { using: 'css selector', value: selector });
    return found[elementKey];
  }

  async type(selector, text) {
    await this.#call('POST', `/element/${await this.#element(selector)}/value`, { text });
  }

  async tap(selector) {
    await this.#call('POST', `/element/${await this.#element(selector)}/click`, {});
  }

  focus(selector) {
    return this.evaluate((selector) => document.querySelector(selector).focus(), selector);
  }

  // The window sized so that its viewport is width by height, or as near as
  // MiniBrowser goes: its window is no narrower than its toolbar (447 pixels).
  async setViewport({ width, height }) {
    await this.#call('POST', '/window/rect', { width, height });
    const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    await this.#call('POST', '/window/rect', { width: 2 * width - innerWidth, height: 2 * height - innerHeight });
  }

  async screenshot({ path }) {
    writeFileSync(path, Buffer.from(await this.#call('GET', '/screenshot'), 'base64'));
  }

  on(event) {
    throw new Error(`WebDriver cannot watch the page's ${event} events`);
  }

  evaluateOnNewDocument() {
    throw new Error('WebDriver cannot run a script before the page');
  }

  close() {
    return this.goto('about:blank');
  }
}

// MiniBrowser, in the colour scheme 'light' or 'dark', through a
// WebKitWebDriver of its own.
export async function launchWebKit(colorScheme = 'light') {
  const port = await freePort();
  const env = { ...process.env, GTK_THEME: colorScheme === 'dark' ? 'Adwaita:dark' : 'Adwaita' };
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env });
  const base = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    try {
      if ((await command(base, 'GET', '/status')).ready) {
        break;
      }
    } catch (error) {
      if (tries === 100) {
        driver.kill();
        throw error;
      }
    }
    await pause(100);
  }
  let session;
  try {
    session = await command(base, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } },
    });
  } catch (error) {
    driver.kill();
    throw error;
  }
  const call = (method, path, body) => command(base, method, `/session/${session.sessionId}${path}`, body);
  await call('POST', '/timeouts', { script: 300000 });
  let page = null;
  return {
    version: async () => `WebKitGTK MiniBrowser ${session.capabilities.browserVersion}`,
    async newPage() {
      if (page !== null) {
        throw new Error('one page at a time: close the last one first');
      }
      page = new WebKitPage(call);
      const close = page.close.bind(page);
      page.close = async () => {
        await close();
        page = null;
      };
      return page;
    },
    async close() {
      try {
        await command(base, 'DELETE', `/session/${session.sessionId}`);
      } finally {
        driver.kill();
      }
    },
  };
}
