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
// Pages without the sample configuration get an empty one from the test's server: the game's
// own default address lies under a reserved domain that never resolves, and its failed fetch
// would be the console's only error.
const EMPTY_CONFIG = '/empty-config.json';
const DEMO_SECONDS = 30;
const PLAY_SECONDS = 30;

describe('the game in a phone browser', () => {
  let server, browser, lab, layout, at, box;
  const native = {};

  before(async () => {
    need(path.join(WEB, 'index.html'), 'make web builds it');
    need(path.join(WEB, 'bubble.wasm'), 'make web builds it');
    const worker = fs.readFileSync(need(path.join(WEB, 'sw.js'), 'make web stages the page (hosts/web/stage.mjs)'), 'utf8');
    assert.ok(!worker.includes('@VERSION@'), `${WEB}/sw.js is the unstaged template: make web must run hosts/web/stage.mjs`);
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
      (prefix, text) => (prefix === '/config/' ? text.split(SAMPLE_ADDRESS).join(`${server.origin}/config`) : text),
      { [EMPTY_CONFIG]: '{}' }).listen();
    for (const scene of ['daily', 'menu', 'map', 'briefing', 'play', 'result']) native[scene] = nativeShot(scene);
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
    const config = query.includes('config=') ? '' : `&config=${encodeURIComponent(server.origin + EMPTY_CONFIG)}`;
    await page.goto(`${server.origin}/${query}${config}`);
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

  // From the page's first picture to level 1's first tip, each screen checked against the
  // native game's picture of it and kept for review; `onMenu` runs on the menu.
  async function walkToLevelOne(page, finger, lang, onMenu = async () => {}) {
    const shot = (scene) => (lang === 'en' ? native[scene] : nativeShot(scene, { lang }));
    await waitForPicture(page, lab, shot('daily'), `the day's reward over the menu (${lang})`);
    await tap(finger, 'daily.close');
    const menu = await waitForPicture(page, lab, shot('menu'), `the menu (${lang})`);
    keep(OUT, `menu-${lang}.png`, menu.png);
    await onMenu();
    await tap(finger, 'menu.start');
    // The map's islands, clouds and waves are placed at random, and a hand points at level 1:
    // the buttons that stay still are compared.
    const mapBoxes = ['map.level2', 'map.return'].map(box);
    keep(OUT, `map-${lang}.png`, (await waitForPicture(page, lab, shot('map'), `the level map (${lang})`, { boxes: mapBoxes })).png);
    // Level 1 answers once its unlock has played; a tap before that opens nothing, so tap again
    // as a player would.
    for (let attempt = 1; ; attempt++) {
      await tap(finger, 'map.level1');
      try {
        await waitForPicture(page, lab, shot('briefing'), `level 1's briefing (${lang})`, { timeout: attempt < 3 ? 3000 : 15000 });
        break;
      } catch (error) {
        if (attempt >= 3) throw error;
      }
    }
    await tap(finger, 'briefing.start');
    const play = await waitForPicture(page, lab, shot('play'), `level 1 with its first tip (${lang})`, { timeout: 20000 });
    keep(OUT, `play-${lang}.png`, play.png);
    return { menu, play: play.diff };
  }

  // Whether the day's reward panel shows on `png`.
  async function dailyShown(png) {
    return within(await lab.diff(png, native.daily, box('daily.panel')));
  }

  let player; // the first phone: its record, its service worker
  let firstMenu = null; // its menu after the day's reward was taken
  let reachedLevelOne = false;
  const figures = {};

  it('a first visit goes from the splash through the menu, map and briefing into level 1 by touch', async () => {
    player = await phone(browser);
    server.resetCounts();
    const { page, log, finger } = await open(player);
    figures.firstFrameMs = await page.evaluate(() => window.bubblePage.firstFrameAt);

    const walked = await walkToLevelOne(page, finger, 'en', async () => {
      // The back key on the menu asks whether to leave; "stay" closes the question.
      await page.evaluate(() => history.back());
      await page.waitForTimeout(700);
      const asked = await lab.diff(await screenshot(page), native.menu);
      assert.ok(asked.far > 0.3, `the back key opened no exit confirm over the menu (${told(asked)})`);
      await tap(finger, 'exit.stay');
      await waitForPicture(page, lab, native.menu, 'the menu after "stay"');
    });
    figures.menuDiff = walked.menu.diff;
    figures.playDiff = walked.play;
    firstMenu = walked.menu.png;
    reachedLevelOne = true;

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

    // Sound started with the first touch and carries the game's mix (its button sounds).
    const sound = await page.evaluate(() => [window.bubblePage.soundFrames, window.bubblePage.soundPeak]);
    assert.ok(sound[0] > 44100, `the page pulled only ${sound[0]} frames of sound`);
    assert.ok(sound[1] > 500, `the pulled sound is silent (peak ${sound[1]})`);

    // Hidden, the game pauses and draws nothing; shown again, it goes on.
    const visibility = (state) => page.evaluate((s) => {
      Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await visibility('hidden');
    assert.equal(await page.evaluate(() => window.bubblePage.state), 'paused');
    const framesPaused = await page.evaluate(() => window.bubblePage.frames);
    await page.waitForTimeout(600);
    assert.equal(await page.evaluate(() => window.bubblePage.frames), framesPaused, 'frames were drawn while hidden');
    await visibility('visible');
    assert.equal(await page.evaluate(() => window.bubblePage.state), 'playing');

    await page.evaluate(() => navigator.serviceWorker.ready);
    figures.firstVisitBytes = server.sent;
    noErrors(log);
  });

  it('level 1 plays on shot after shot', async () => {
    assert.ok(reachedLevelOne, 'the first visit did not reach level 1');
    const page = player.pages()[0];
    const finger = await Finger.on(page);
    const log = watch(page);
    const [lx, ly] = at('play.launcher');
    const score = box('play.score');
    const started = Date.now();
    let before = await screenshot(page), scored = 0;
    // Shots fanned across the board, one every two seconds, for the frame times; a tip on the
    // way holds the shots until the swap button is tapped, so a tap on it comes first.
    for (let shot = 0; Date.now() - started < PLAY_SECONDS * 1000; shot += 1) {
      await tap(finger, 'play.swap');
      await page.waitForTimeout(500);
      const dx = [-90, -45, 0, 45, 90, -65, 65][shot % 7];
      await finger.drag([lx + dx * 0.3, ly - 60], [lx + dx, ly - 160], 4);
      await page.waitForTimeout(1400);
      const now = await screenshot(page);
      if ((await lab.diff(before, now, score)).changed > 0.05) scored += 1;
      before = now;
    }
    keep(OUT, 'play-later-en.png', before);
    assert.ok(scored >= 1, 'no later shot changed the score');
    noErrors(log);
  });

  // Polls the page (twice a second or so, so the timed frames stay mostly the game's) until a
  // won level's result panel shows: its replay and next buttons as the native game draws them.
  // Keeps that picture, and tells how far the whole panel is from the native one (whose
  // numbers are made up, so that is told, not asserted).
  async function waitForResult(page, lang, reference, timeout) {
    const buttons = ['result.replay', 'result.next'].map(box);
    const until = Date.now() + timeout;
    while (Date.now() < until) {
      const png = await screenshot(page);
      let all = true;
      for (const b of buttons) all = all && within(await lab.diff(png, reference, b));
      if (all) {
        keep(OUT, `result-${lang}.png`, png);
        return { png, panel: await lab.diff(png, reference, box('result.panel')) };
      }
      await page.waitForTimeout(400);
    }
    keep(OUT, `failed-result-${lang}.png`, await screenshot(page));
    throw new Error(`no won level's result panel within ${timeout} ms (${lang}); see ${OUT}/failed-result-${lang}.png`);
  }

  it('?demo: the bot plays level 1 in the page up to its result panel, on a record of its own', async () => {
    const context = await phone(browser);
    const { page, log } = await open(context, '?demo&lang=en');
    await page.evaluate(() => { window.bubblePage.keepFrameTimes = true; });
    const started = Date.now();
    // Nobody touches the page: a won level's panel means the bot's shots cleared it.
    const result = await waitForResult(page, 'en', native.result, 60000);
    figures.resultDiff = result.panel;
    const left = DEMO_SECONDS * 1000 - (Date.now() - started);
    if (left > 0) await page.waitForTimeout(left);
    const times = await page.evaluate(() => [window.bubblePage.frameTimes.slice(), window.bubblePage.gameTimes.slice()]);
    figures.frameTimes = times[0];
    figures.gameTimes = times[1];
    figures.frameSource = `${Math.round((Date.now() - started) / 1000)} s of ?demo, the bot playing from level 1's briefing`;
    // The player's record stays as it was: the demo keeps nothing in the browser's storage.
    const stored = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/record');
      open.onsuccess = () => {
        const db = open.result;
        const names = [...db.objectStoreNames];
        db.close();
        resolve(names);
      };
      open.onerror = () => resolve(null);
    }));
    assert.ok(!stored || stored.length === 0, `the demo stored a record in the browser: ${JSON.stringify(stored)}`);
    noErrors(log);
    await context.close();
  });

  it('?demo in Chinese shows the won level\'s result panel as the native game draws it', async () => {
    const context = await phone(browser);
    const { page, log } = await open(context, '?demo&lang=zh');
    const result = await waitForResult(page, 'zh', nativeShot('result', { lang: 'zh' }), 60000);
    figures.resultDiffZh = result.panel;
    noErrors(log);
    await context.close();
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
    assert.ok(firstMenu, 'the first visit did not reach the menu');
    const coins = await lab.diff(menu.png, firstMenu, box('menu.coins'));
    assert.ok(within(coins), `the coins differ from the first visit's (${told(coins)})`);

    // The back key on the menu, then "leave": the page's start screen; "Play" starts anew.
    const finger = await Finger.on(page);
    await page.evaluate(() => history.back());
    await page.waitForTimeout(700);
    await tap(finger, 'exit.leave');
    await page.waitForFunction(() => window.bubblePage.state === 'stopped', null, { timeout: 5000 });
    assert.equal(await page.isVisible('#play'), true, 'no Play button on the start screen');
    keep(OUT, 'start-screen-en.png', await screenshot(page));
    await page.tap('#play');
    await page.waitForFunction(() => window.bubblePage.state === 'playing' && window.bubblePage.gamesStarted === 2);
    await waitForPicture(page, lab, native.menu, 'the menu of a game started again');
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
    assert.ok(firstMenu, 'the first visit did not reach the menu');
    const coins = await lab.diff(menu.png, firstMenu, box('menu.coins'));
    assert.ok(within(coins), `the credited coins were lost (${told(coins)})`);
    noErrors(again.log);
    await context.close();
  });

  it('a won level survives reloads', async () => {
    // The bot's record has level 1 won with three stars: its menu brings the pet tip that only
    // a won level 1 brings, as the native game shows it with the same record.
    const context = await phone(browser);
    const won = seedRecord(BUILD, OUT);
    await won.install(context, server.origin);
    const wonShot = (scene) => nativeShot(scene, { name: `${scene}-won`, record: won.dir });
    for (let visit = 0; visit < 2; visit += 1) {
      const { page, log, finger } = await open(context);
      // The bot took no reward: the first visit opens the panel, the second does not.
      if (visit === 0) {
        await waitForPicture(page, lab, wonShot('daily'), 'the day\'s reward over the won record', { boxes: [box('daily.panel')] });
        await tap(finger, 'daily.close');
      }
      const menu = await waitForPicture(page, lab, wonShot('menu'), `the won record's menu (visit ${visit + 1})`);
      keep(OUT, `menu-won-visit${visit + 1}.png`, menu.png);
      const fresh = await lab.diff(menu.png, native.menu);
      assert.ok(!within(fresh), `the won record's menu looks like a fresh player's on visit ${visit + 1}`);
      noErrors(log);
      await page.close();
    }
    await context.close();
  });

  it('the remote configuration shows its house-ad button on the menu', async () => {
    const context = await phone(browser);
    server.resetCounts();
    const address = `${server.origin}/config/app/bubble/bubble.json`;
    const { page, log } = await open(context, `?lang=en&config=${encodeURIComponent(address)}`);
    await page.waitForTimeout(4000);
    const menu = await screenshot(page);
    keep(OUT, 'menu-with-config-en.png', menu);
    assert.ok(server.requests.includes('/config/app/bubble/bubble.json'), 'the page did not fetch the configuration');
    assert.ok(server.requests.some((p) => p.startsWith('/config/app/bubble/ads/')), 'no advertisement picture was fetched');
    const d = await lab.diff(menu, native.menu, box('menu.houseAd'));
    assert.ok(d.far > 0.2, `no house-ad button where the menu keeps it (${told(d)})`);
    noErrors(log);
    await context.close();
  });

  it('in Chinese, the same screens show as the native game draws them', async () => {
    const context = await phone(browser);
    const { page, log, finger } = await open(context, '?lang=zh');
    await walkToLevelOne(page, finger, 'zh');
    noErrors(log);
    await context.close();
  });

  it('the editor behind ?edit=1 paints a cell by touch, saves it in the page and keeps it across a reload', async () => {
    const context = await phone(browser);
    const { page, log, finger } = await open(context, '?lang=en&edit=1');
    // The board as the native editor draws level 1 (the texts name other folders).
    const shown = await waitForPicture(page, lab, nativeShot('editor', { level: 1 }), 'the editor on level 1',
      { boxes: [box('editor.board')] });
    keep(OUT, 'editor-level1.png', shown.png);
    const cell = box('editor.cell');
    await tap(finger, 'editor.cell');
    let painted = null, change = null;
    for (let i = 0; i < 25 && !(change && change.far > 0.2); i += 1) {
      await page.waitForTimeout(100);
      painted = await screenshot(page);
      change = await lab.diff(shown.png, painted, cell);
    }
    assert.ok(change.far > 0.2, `the tapped cell did not change (${told(change)})`);
    keep(OUT, 'editor-painted.png', painted);

    await tap(finger, 'editor.save');
    await page.waitForFunction(() => window.bubblePage.offered !== null, null, { timeout: 5000 });
    const offered = await page.evaluate(() => window.bubblePage.offered);
    assert.equal(offered.name, 'level_01.txt');
    assert.ok(offered.text.includes('\n3 3 1 . 1 4 4 3 1 .\n'), `the offered file lacks the painted cell:\n${offered.text}`);
    const budget = fs.readFileSync(path.join(__dirname, '..', '..', 'resources', 'levels', 'level_01.txt'), 'utf8')
      .match(/\nbullets \d+\n/)[0];
    assert.ok(offered.text.includes(budget), `the offered file lacks its level-table lines (${budget.trim()})`);
    assert.equal(await page.isVisible('#download'), true, 'no download offered on the page');
    await page.waitForTimeout(600);
    keep(OUT, 'editor-saved.png', await screenshot(page));

    await page.reload();
    await page.waitForFunction(() => window.bubblePage && window.bubblePage.frames > 0, null, { timeout: 20000 });
    const again = await waitForPicture(page, lab, painted, 'the painted cell after a reload', { boxes: [cell, box('editor.board')] });
    keep(OUT, 'editor-after-reload.png', again.png);
    noErrors(log);
    await context.close();
  });

  it('in the page, Check plays both personas between frames without freezing it, and Play test-plays the draft', async () => {
    const context = await phone(browser);
    const { page, log, finger } = await open(context, '?lang=en&edit=2');
    const editing = await waitForPicture(page, lab, nativeShot('editor', { level: 2 }), 'the editor on level 2',
      { boxes: [box('editor.board')] });
    const panel = box('check.panel');
    await page.evaluate(() => { window.bubblePage.frameTimes = []; window.bubblePage.keepFrameTimes = true; });
    await tap(finger, 'editor.check');
    await page.waitForTimeout(400);
    const running = await screenshot(page);
    keep(OUT, 'editor-check-running.png', running);
    assert.ok((await lab.diff(editing.png, running, panel)).far > 0.3, 'Check opened no panel');
    // The progress page's count moves with every game; the results stay still.
    let before = running, results = null;
    const started = Date.now();
    while (!results && Date.now() - started < 90000) {
      await page.waitForTimeout(1000);
      const now = await screenshot(page);
      const d = await lab.diff(before, now, panel);
      if (d.changed === 0 && (await lab.diff(running, now, panel)).far > 0.05) results = now;
      before = now;
    }
    assert.ok(results, 'the check showed no results within 90 s');
    keep(OUT, 'editor-check-results.png', results);
    const times = await page.evaluate(() => window.bubblePage.frameTimes.slice());
    const frames = times.length, worst = Math.max(...times);
    const sorted = times.slice().sort((a, b) => a - b), p95 = sorted[Math.floor(0.95 * (frames - 1))];
    const seconds = (Date.now() - started) / 1000;
    assert.ok(frames > seconds * 20, `only ${frames} frames in ${seconds.toFixed(1)} s while the check ran`);
    // The first game's screen loads its pictures in one frame (about a tenth of a second, once);
    // every other frame gives the games a slice of 8 ms.
    assert.ok(p95 < 25, `the check's frames took ${p95.toFixed(1)} ms (95th percentile)`);
    assert.ok(worst < 300, `a frame took ${worst.toFixed(1)} ms while the check ran: the page froze`);
    console.log(`  the check in the page: ${frames} frames in ${seconds.toFixed(1)} s, 95th percentile ` +
      `${p95.toFixed(1)} ms, longest ${worst.toFixed(1)} ms`);

    await tap(finger, 'check.close');
    await waitForPicture(page, lab, editing.png, 'the editor after the check', { boxes: [box('editor.board')] });
    await tap(finger, 'editor.play');
    let playing = null;
    for (let i = 0; i < 50 && !playing; i += 1) {
      await page.waitForTimeout(200);
      const now = await screenshot(page);
      if ((await lab.diff(editing.png, now, box('editor.board'))).far > 0.3) playing = now;
    }
    assert.ok(playing, 'Play showed no play screen');
    await page.waitForTimeout(2500);
    keep(OUT, 'editor-test-play.png', await screenshot(page));
    await page.evaluate(() => history.back());
    await page.waitForTimeout(800);
    await tap(finger, 'pause.leave');
    // Back in the editor with the draft, and the check closed before the test-play stays closed.
    const back = await waitForPicture(page, lab, editing.png, 'the editor after the test-play',
      { boxes: [box('editor.board')] });
    keep(OUT, 'editor-after-test-play.png', back.png);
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
    // Only the remote configuration may fail to come: it is not part of the offline copy.
    const origin = page.url().split('/?')[0];
    assert.deepEqual(log.errors.filter((e) => !e.includes(`(${origin}${EMPTY_CONFIG})`)), [],
      `the console showed errors:\n${log.lines.join('\n')}`);
  });

  it('prints the benchmark', () => {
    bench.report(figures, BUILD, DEMO_SECONDS);
  });
});
