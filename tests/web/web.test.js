// The web build in a real browser: Debian's chromium, headless, as a 375 x 667 phone at pixel
// ratio 2 with touch, against build-web served on 127.0.0.1. A player's first visit, the
// record across reloads and a tab closed mid-save, offline start, the remote configuration,
// and the pictures beside the native game's.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { PHONE, launch, phone, watch, Finger } = require('./browser');
const { StaticServer } = require('./server');
const { PictureLab, within, describe: told, keep } = require('./pictures');
const { BUILD, WEB, OUT, need, loadLayout, mapper, nativeShot, screenshot, waitForPicture } = require('./game');
const { seedRecord } = require('./record');
const bench = require('./bench');

const SAMPLE_ADDRESS = 'http://127.0.0.1:8000';
const DEMO_SECONDS = 30;

describe('the game in a phone browser', () => {
  let server, browser, lab, layout, at, box;
  const native = {};

  before(async () => {
    need(path.join(WEB, 'index.html'), 'make web builds it');
    need(path.join(WEB, 'bubble.wasm'), 'make web builds it');
    need(path.join(WEB, 'sw.js'), 'make web stages the page (hosts/web/stage.mjs)');
    layout = loadLayout();
    at = (name) => {
      const p = layout.points[name];
      assert.ok(p, `the native layout has no point ${name}`);
      return mapper(PHONE, layout.design)(p);
    };
    box = (name) => {
      const b = layout.boxes[name];
      assert.ok(b, `the native layout has no box ${name}`);
      const s = PHONE.dpr * Math.min(PHONE.width / layout.design[0], PHONE.height / layout.design[1]);
      return [b[0] * s - 4, b[1] * s - 4, b[2] * s + 8, b[3] * s + 8];
    };
    fs.rmSync(OUT, { recursive: true, force: true });
    const config = need(path.join(BUILD, 'config-sample'), 'the native build copies the sample configuration');
    server = await new StaticServer({ '/': WEB, '/config/': config },
      (prefix, text) => (prefix === '/config/' ? text.split(SAMPLE_ADDRESS).join(`${server.origin}/config`) : text)).listen();
    for (const scene of ['daily', 'menu', 'map', 'briefing', 'play']) native[scene] = nativeShot(scene);
    browser = await launch();
    lab = await PictureLab.open(browser);
  });

  after(async () => {
    if (browser) await browser.close();
    if (server) await server.close();
  });

  async function open(context, query = '?lang=en') {
    const page = await context.newPage();
    const log = watch(page);
    await page.goto(`${server.origin}/${query}`);
    await page.waitForFunction(() => window.bubblePage && (window.bubblePage.frames > 0 || window.bubblePage.state === 'failed'),
      null, { timeout: 20000 });
    const state = await page.evaluate(() => [window.bubblePage.state, window.bubblePage.error]);
    assert.equal(state[0], 'playing', `the game did not start: ${state[1]}`);
    return { page, log, finger: await Finger.on(page) };
  }

  async function tap(finger, name) {
    const [x, y] = at(name);
    await finger.tap(x, y);
  }

  function noErrors(log) {
    assert.deepEqual(log.errors, [], `the console showed errors:\n${log.lines.join('\n')}`);
  }

  async function stillFlat(page) {
    const view = await page.evaluate(() => ({
      x: window.scrollX, y: window.scrollY, top: document.scrollingElement.scrollTop,
      scale: window.visualViewport ? window.visualViewport.scale : 1,
      width: window.innerWidth,
    }));
    assert.deepEqual(view, { x: 0, y: 0, top: 0, scale: 1, width: PHONE.width }, 'the page scrolled or zoomed');
  }

  let player; // the first phone: its record, its service worker
  const figures = {};

  it('a first visit goes from the splash through the menu, map and briefing into level 1 by touch', async () => {
    player = await phone(browser);
    server.resetCounts();
    const { page, log, finger } = await open(player);
    figures.firstFrameMs = await page.evaluate(() => window.bubblePage.firstFrameAt);
    await page.evaluate(() => { window.bubblePage.keepFrameTimes = true; });

    await waitForPicture(page, lab, native.daily, 'the day\'s reward over the menu');
    await tap(finger, 'daily.close');
    const menu = await waitForPicture(page, lab, native.menu, 'the menu');
    keep(OUT, 'menu-en.png', menu.png);
    figures.menuDiff = menu.diff;

    // The back key on the menu asks whether to leave; "stay" closes the question.
    await page.evaluate(() => history.back());
    await page.waitForTimeout(700);
    const asked = await lab.diff(await screenshot(page), native.menu);
    assert.ok(asked.far > 0.3, `the back key opened no exit confirm over the menu (${told(asked)})`);
    await tap(finger, 'exit.stay');
    await waitForPicture(page, lab, native.menu, 'the menu after "stay"');

    await tap(finger, 'menu.start');
    keep(OUT, 'map-en.png', (await waitForPicture(page, lab, native.map, 'the level map')).png);
    await tap(finger, 'map.level1');
    await waitForPicture(page, lab, native.briefing, 'level 1\'s briefing');
    await tap(finger, 'briefing.start');
    const play = await waitForPicture(page, lab, native.play, 'level 1 with its first tip', { timeout: 20000 });
    keep(OUT, 'play-en.png', play.png);
    figures.playDiff = play.diff;

    // The tip's shot, aimed by a sliding finger, breaks the pink group: the score moves.
    const score = box('play.score');
    const before = await screenshot(page);
    await finger.drag(at('play.shotFrom'), at('play.shotTo'));
    let moved = null;
    for (let i = 0; i < 25 && !(moved && moved.changed > 0.05); i += 1) {
      await page.waitForTimeout(200);
      moved = await lab.diff(before, await screenshot(page), score);
    }
    assert.ok(moved.changed > 0.05, `the score did not change after the shot (${told(moved)})`);
    await page.waitForTimeout(2000);
    keep(OUT, 'play-after-shot-en.png', await screenshot(page));

    // The back key in play opens the pause panel; its continue button closes it.
    const playing = await screenshot(page);
    await page.evaluate(() => history.back());
    await page.waitForTimeout(800);
    const paused = await screenshot(page);
    keep(OUT, 'pause-en.png', paused);
    const panel = await lab.diff(playing, paused, box('pause.panel'));
    assert.ok(panel.far > 0.3, `the back key opened no pause panel (${told(panel)})`);
    await tap(finger, 'pause.continue');
    await page.waitForTimeout(800);
    const closed = await lab.diff(paused, await screenshot(page), box('pause.panel'));
    assert.ok(closed.far > 0.3, `continue did not close the pause panel (${told(closed)})`);

    // Fingers that would scroll, zoom or ask for a menu on an ordinary page.
    await finger.pinch([120, 300], [250, 420], 25);
    await finger.drag([180, 100], [180, 600], 10);
    await finger.down(60, 600);
    await page.waitForTimeout(900);
    await finger.up();
    await stillFlat(page);

    figures.frameTimes = await page.evaluate(() => window.bubblePage.frameTimes.slice());
    await page.evaluate(() => navigator.serviceWorker.ready);
    figures.firstVisitBytes = server.sent;
    noErrors(log);
  });

  it('a reload keeps the record and the day\'s reward does not pay twice', async () => {
    const page = player.pages()[0];
    const log = watch(page);
    await page.reload();
    // Straight to the menu with the coins of the first visit: no second reward panel.
    const menu = await waitForPicture(page, lab, native.menu, 'the menu after a reload');
    await page.waitForTimeout(1500);
    const later = await screenshot(page);
    const settled = await lab.diff(later, native.menu);
    assert.ok(within(settled), `the menu changed after the reload: the reward panel again? (${told(settled)})`);
    const coins = await lab.diff(menu.png, native.menu, box('menu.coins'));
    assert.ok(within(coins), `the coins differ from the first visit's (${told(coins)})`);
    noErrors(log);
  });

  it('a tab closed right after a save loses nothing it showed', async () => {
    const context = await phone(browser);
    const first = await open(context);
    // Opening the reward panel credits the day's coins and saves; the tab goes at once.
    await waitForPicture(first.page, lab, native.daily, 'the day\'s reward', { timeout: 15000 });
    noErrors(first.log);
    await first.page.close();
    const again = await open(context);
    const menu = await waitForPicture(again.page, lab, native.menu, 'the menu, its reward already taken');
    const coins = await lab.diff(menu.png, native.menu, box('menu.coins'));
    assert.ok(within(coins), `the credited coins were lost (${told(coins)})`);
    noErrors(again.log);
    await context.close();
  });

  it('stars and the unlocked level survive a reload', async () => {
    const context = await phone(browser);
    const won = seedRecord(BUILD, OUT);
    await won.install(context, server.origin);
    const mapWon = nativeShot('map', { name: 'map-won', record: won.dir });
    for (let visit = 0; visit < 2; visit += 1) {
      const { page, log, finger } = await open(context);
      await page.waitForTimeout(2500);
      // The reward panel opens on a new day only; close it when it shows.
      if (within(await lab.diff(await screenshot(page), native.daily))) await tap(finger, 'daily.close');
      await page.waitForTimeout(800);
      await tap(finger, 'menu.start');
      await page.waitForTimeout(2500);
      const shown = await screenshot(page);
      keep(OUT, `map-won-visit${visit + 1}.png`, shown);
      for (const name of ['map.level1', 'map.level2']) {
        const d = await lab.diff(shown, mapWon, box(name));
        assert.ok(within(d), `${name} does not show the won record on visit ${visit + 1} (${told(d)})`);
        const fresh = await lab.diff(shown, native.map, box(name));
        assert.ok(!within(fresh), `${name} looks like a fresh record's on visit ${visit + 1}`);
      }
      noErrors(log);
      await page.close();
    }
    await context.close();
  });

  it('the remote configuration shows its house-ad button on the menu', async () => {
    const context = await phone(browser);
    server.resetCounts();
    const address = `${server.origin}/config/app/bubble/bubble.json`;
    const { page, log, finger } = await open(context, `?lang=en&config=${encodeURIComponent(address)}`);
    await waitForPicture(page, lab, native.daily, 'the day\'s reward');
    await tap(finger, 'daily.close');
    await page.waitForTimeout(2000);
    const menu = await screenshot(page);
    keep(OUT, 'menu-with-config-en.png', menu);
    assert.ok(server.requests.includes('/config/app/bubble/bubble.json'), 'the page did not fetch the configuration');
    assert.ok(server.requests.some((p) => p.startsWith('/config/app/bubble/ads/')), 'no advertisement picture was fetched');
    const d = await lab.diff(menu, native.menu, box('menu.houseAd'));
    assert.ok(d.far > 0.2, `no house-ad button where the menu keeps it (${told(d)})`);
    noErrors(log);
    await context.close();
  });

  it('offline, a reload starts the game from the service worker', async () => {
    const page = player.pages()[0];
    const log = watch(page);
    await server.close();
    server = null;
    await page.reload();
    await page.waitForFunction(() => window.bubblePage && window.bubblePage.frames > 0, null, { timeout: 20000 });
    await waitForPicture(page, lab, native.menu, 'the menu, offline');
    noErrors(log);
  });

  it('prints the benchmark', () => {
    bench.report(figures, BUILD, DEMO_SECONDS);
  });
});
