// The browser the test drives: the system's chromium (on PATH or in CHROMIUM), headless,
// emulating a phone, with a finger that sends real touch events.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const PHONE = { width: 375, height: 667, dpr: 2 };

function findChromium() {
  const named = process.env.CHROMIUM;
  if (named) {
    if (!fs.existsSync(named)) throw new Error(`CHROMIUM=${named} does not exist`);
    return named;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const full = path.join(dir, name);
      if (fs.existsSync(full)) return full;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // The machine's network is closed: no background connections, no update checks.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// A phone's browser: its own profile (storage, service worker) for the whole context.
async function phone(browser) {
  return browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.dpr,
    isMobile: true,
    hasTouch: true,
  });
}

// Watches a page's console and errors; `errors` lists every error the page reported.
function watch(page) {
  const log = { errors: [], lines: [] };
  page.on('console', (m) => {
    const where = m.location() && m.location().url ? ` (${m.location().url})` : '';
    log.lines.push(`${m.type()}: ${m.text()}${where}`);
    if (m.type() === 'error') log.errors.push(`${m.text()}${where}`);
  });
  page.on('pageerror', (e) => log.errors.push(`uncaught: ${e.message}`));
  return log;
}

// Touches in CSS pixels through the browser's input layer, as a finger on the glass.
class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }

  send(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async down(x, y) { await this.send('touchStart', [{ x, y, id: 1 }]); }
  async move(x, y) { await this.send('touchMove', [{ x, y, id: 1 }]); }
  async up() { await this.send('touchEnd', []); }

  async tap(x, y) {
    await this.down(x, y);
    await this.page.waitForTimeout(60);
    await this.up();
  }

  // Presses at `from`, slides to `to` in steps, holds, lifts: an aimed shot.
  async drag(from, to, steps = 6) {
    await this.down(from[0], from[1]);
    for (let i = 1; i <= steps; i += 1) {
      await this.move(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
      await this.page.waitForTimeout(20);
    }
    await this.page.waitForTimeout(80);
    await this.up();
  }

  // A second finger while the first is down, at two places at once.
  async pinch(a, b, spread) {
    await this.send('touchStart', [{ x: a[0], y: a[1], id: 1 }, { x: b[0], y: b[1], id: 2 }]);
    for (let i = 1; i <= 5; i += 1) {
      await this.send('touchMove', [{ x: a[0] - spread * i, y: a[1] - spread * i, id: 1 },
        { x: b[0] + spread * i, y: b[1] + spread * i, id: 2 }]);
    }
    await this.send('touchEnd', []);
  }
}

module.exports = { PHONE, findChromium, launch, phone, watch, Finger };
