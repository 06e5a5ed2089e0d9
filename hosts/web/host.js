// The browser page as a host of the game's embedding interface (embed/bubble_embed.h): it
// loads the WebAssembly build, gives the game a canvas-sized pixel buffer, copies only the
// rectangles the game says changed, and turns the page's events into the game's touches,
// back key, pause and resume.
'use strict';

(() => {
  const TOUCH = { DOWN: 0, MOVE: 1, UP: 2, CANCEL: 3 };
  const TOUCH_SECONDARY = 0x100;
  const AUDIO_RATE = 44100;
  const AUDIO_CHANNELS = 2;
  const RECORD_DIR = '/record';
  // The demo's game keeps its record in a throwaway folder of its own; the page names one that
  // is never stored either, so the player's stays untouched.
  const DEMO_DIR = '/demo';
  const START_GAME = 0, START_DEMO = 1, START_EDITOR = 2;
  const MAX_RECTS = 16;
  const INFO_BYTES = 12 + MAX_RECTS * 16;
  // Offsets in bubble_settings and bubble_host_callbacks on wasm32 (4-byte ints and pointers);
  // the settings get room to spare, so a field a build lacks lands in our own bytes.
  const SETTINGS = {
    bytes: 96, assets: 0, writable: 4, language: 8, device: 12, width: 16, height: 20, density: 24,
    rate: 28, channels: 32, config: 36, sandbox: 40, builtin: 44, callbacks: 48, startLevel: 52,
    startScene: 60,
  };
  const CALLBACKS = {
    bytes: 76, openUrl: 28, quit: 68, offerFile: 72,
  };

  const canvas = document.getElementById('game');
  const cover = document.getElementById('cover');
  const coverText = document.getElementById('cover-text');
  const playButton = document.getElementById('play');
  const ctx = canvas.getContext('2d', { alpha: false });

  const options = readOptions(new URLSearchParams(location.search));
  const texts = options.language === 'zh'
    ? { loading: '加载中…', play: '开始游戏', again: '再玩一次？', failed: '游戏无法启动：' }
    : { loading: 'Loading…', play: 'Play', again: 'Play again?', failed: 'The game could not start: ' };
  coverText.textContent = texts.loading;
  playButton.textContent = texts.play;
  document.documentElement.lang = options.language;

  // What the page shows the tests and the curious: its state and its frame costs.
  const page = {
    state: 'loading',   // loading, playing, paused, stopped, failed
    error: '',
    firstFrameAt: 0,    // performance.now() when the first picture reached the canvas
    frames: 0,          // canvas updates so far
    frameTimes: [],     // ms spent per animation frame in the game and the copy
    gameTimes: [],      // of which in bubble_frame (running the frames and drawing them)
    keepFrameTimes: false,
    lastStatus: 0,
    gamesStarted: 0,
    recordStored: false, // the record folder is backed by IndexedDB
    soundFrames: 0,     // sound frames pulled from the game
    soundPeak: 0,       // the loudest sample among them
    offered: null,      // the editor's last saved file: { name, text }
  };
  window.bubblePage = page;

  let M = null;          // the WebAssembly module
  let game = 0;
  let pixels = 0, infoPtr = 0, pcmPtr = 0, pcmFrames = 0;
  let image = null, imageBuffer = null;
  let width = 0, height = 0, density = 1;
  let rafId = 0;
  let quitRequested = false;
  let finger = null;     // pointerId of the player's finger
  let audio = null;
  let callbacksPtr = 0;
  const strings = [];    // settings strings, freed with the game

  function readOptions(params) {
    const lang = params.get('lang');
    const config = params.get('config');
    let configUrl = null;
    if (config) {
      try {
        const url = new URL(config, location.href);
        if (url.protocol === 'http:' || url.protocol === 'https:') configUrl = url.href;
        else console.warn('?config takes an http or https address; ignored:', config);
      } catch (_) {
        console.warn('?config is not an address; ignored:', config);
      }
    }
    const level = Number(params.get('level'));
    // ?edit opens the level editor, ?edit=N on level N.
    const edited = params.has('edit') ? Number(params.get('edit') || '0') : -1;
    const editing = edited >= 0;
    return {
      editing,
      startLevel: editing ? (Number.isInteger(edited) && edited >= 1 && edited <= 999 ? edited : 0)
        : Number.isInteger(level) && level >= 1 && level <= 999 ? level : 0,
      language: lang === 'zh' || lang === 'en' ? lang : (navigator.language || '').startsWith('zh') ? 'zh' : 'en',
      configUrl,
      sandboxStore: params.has('sandbox-store'),
      tablet: params.has('tablet'),
      demo: params.has('demo') && !editing,
    };
  }

  function fail(message) {
    page.state = 'failed';
    page.error = message;
    cancelAnimationFrame(rafId);
    console.error('bubble: ' + message);
    coverText.textContent = texts.failed + message;
    playButton.hidden = true;
    cover.hidden = false;
  }

  function lastError(status) {
    const name = M.UTF8ToString(M._bubble_status_name(status));
    const why = M.UTF8ToString(M._bubble_last_error());
    return why ? `${name}: ${why}` : name;
  }

  function check(status, what) {
    page.lastStatus = status;
    if (status < 0) fail(`${what} answered ${lastError(status)}`);
    return status >= 0;
  }

  // ---- the record: an IndexedDB-backed folder, written back after saves and on pause ----

  let syncing = null, syncAgain = false;
  function persist() {
    if (M && M.bubbleRecordCommitted) {
      M.bubbleRecordCommitted();
      return M.bubbleRecordSettled();
    }
    if (!M || !M.FS || !page.recordStored) return Promise.resolve();
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    syncing = new Promise((resolve) => {
      M.FS.syncfs(false, (err) => {
        if (err) console.warn('bubble: the record could not be written to the browser\'s storage', err);
        resolve();
      });
    }).then(() => {
      syncing = null;
      if (syncAgain) {
        syncAgain = false;
        return persist();
      }
      return undefined;
    });
    return syncing;
  }

  function mountRecord() {
    if (M.bubbleMountRecord) {
      // The module's own glue: it also tells the game when the browser keeps nothing.
      return M.bubbleMountRecord(RECORD_DIR).then((kept) => { page.recordStored = kept; });
    }
    return new Promise((resolve) => {
      const FS = M.FS;
      try {
        FS.mkdir(RECORD_DIR);
      } catch (_) { /* already there after a restart */ }
      if (!M.IDBFS && !FS.filesystems?.IDBFS) {
        console.warn('bubble: this build has no IndexedDB folder; the record lasts only this visit');
        resolve();
        return;
      }
      try {
        FS.mount(M.IDBFS || FS.filesystems.IDBFS, {}, RECORD_DIR);
      } catch (e) {
        if (page.recordStored) {
          resolve();
          return;
        }
        console.warn('bubble: no IndexedDB folder for the record', e);
        resolve();
        return;
      }
      FS.syncfs(true, (err) => {
        // Private windows and full quotas land here: the game then finds a record it cannot
        // keep and says so itself.
        if (err) console.warn('bubble: the stored record could not be read', err);
        else page.recordStored = true;
        resolve();
      });
    });
  }

  // Views of the module's memory, made again when it grows (a build exports only some).
  let views = null;
  function heap() {
    const buffer = M.HEAPU8.buffer;
    if (!views || views.buffer !== buffer) {
      views = { buffer, u8: new Uint8Array(buffer), i16: new Int16Array(buffer), i32: new Int32Array(buffer), f32: new Float32Array(buffer) };
    }
    return views;
  }

  // ---- the host's answers to the game ----
  // Only what a page does differently from the game's own stand-ins (builtin_services): web
  // pages open in a new tab, and leaving returns to the start screen. Toasts, the exit
  // confirm and the store (none unless ?sandbox-store) are the game's.

  function makeCallbacks() {
    if (typeof M.addFunction !== 'function') {
      console.warn('bubble: this build cannot take the page\'s callbacks (no addFunction); web pages and leaving stay the game\'s own');
      return 0;
    }
    const ptr = M._malloc(CALLBACKS.bytes);
    heap().u8.fill(0, ptr, ptr + CALLBACKS.bytes);
    const set = (offset, fn, signature) => {
      heap().i32[(ptr + offset) >> 2] = M.addFunction(fn, signature);
    };
    set(CALLBACKS.openUrl, (_user, url) => {
      const address = M.UTF8ToString(url);
      if (/^https?:\/\//i.test(address)) window.open(address, '_blank', 'noopener');
    }, 'vii');
    set(CALLBACKS.quit, () => { quitRequested = true; }, 'vi');
    set(CALLBACKS.offerFile, (_user, name, bytes, length) => {
      offerDownload(M.UTF8ToString(name), heap().u8.slice(bytes, bytes + length));
      persist(); // the editor's copy is kept for the next visit
    }, 'viiii');
    return ptr;
  }

  function cString(text) {
    if (text == null) return 0;
    const bytes = M.lengthBytesUTF8(text) + 1;
    const ptr = M._malloc(bytes);
    M.stringToUTF8(text, ptr, bytes);
    strings.push(ptr);
    return ptr;
  }

  // ---- the editor's saves: the page cannot write the level sources, so it offers the file ----

  const download = document.getElementById('download');
  let downloadUrl = null;
  // Over the editor's message line (design y 1212-1262 from the top), which says the same: the
  // header and the board keep their text and cells. The design area sits letterboxed in the canvas.
  function placeDownload() {
    if (!download || download.hidden) return;
    const r = canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 750, r.height / 1334);
    const left = r.left + (r.width - 750 * scale) / 2, top = r.top + (r.height - 1334 * scale) / 2;
    Object.assign(download.style, {
      left: left + 'px', width: (750 * scale) + 'px',
      top: (top + 1212 * scale) + 'px', height: (50 * scale) + 'px', fontSize: (20 * scale) + 'px',
    });
  }

  function offerDownload(name, bytes) {
    if (!download) return;
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    download.href = downloadUrl;
    download.download = name;
    download.textContent = 'Saved here (a reload keeps it). Download ' + name +
      ' with its level-table lines, for resources/levels/';
    download.hidden = false;
    placeDownload();
    page.offered = { name, text: new TextDecoder().decode(bytes) };
  }

  // ---- the canvas and the pixel buffer ----

  function measure() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.min(16384, Math.round(canvas.clientWidth * dpr)));
    const h = Math.max(1, Math.min(16384, Math.round(canvas.clientHeight * dpr)));
    return { w, h, dpr };
  }

  function allocatePixels(w, h) {
    if (pixels) M._free(pixels);
    pixels = M._malloc(w * h * 4);
    if (!pixels) return false;
    width = w;
    height = h;
    canvas.width = w;
    canvas.height = h;
    image = null;
    return true;
  }

  // The heap may grow and move; the picture over it is remade when it did.
  function heapImage() {
    if (!image || imageBuffer !== M.HEAPU8.buffer) {
      imageBuffer = M.HEAPU8.buffer;
      image = new ImageData(new Uint8ClampedArray(imageBuffer, pixels, width * height * 4), width, height);
    }
    return image;
  }

  function onResize() {
    if (!game) return;
    const { w, h, dpr } = measure();
    if (w === width && h === height && dpr === density) return;
    if (!allocatePixels(w, h)) return fail('no memory for a ' + w + ' x ' + h + ' picture');
    density = dpr;
    check(M._bubble_resize(game, w, h, dpr), 'bubble_resize');
  }

  // ---- the frame loop ----

  function frame(now) {
    rafId = requestAnimationFrame(frame);
    const started = performance.now();
    const status = M._bubble_frame(game, now, pixels, width * 4, infoPtr);
    const ran = performance.now();
    if (!check(status, 'bubble_frame')) return;
    const info = infoPtr >> 2, i32 = heap().i32;
    if (i32[info + 1]) {
      const img = heapImage();
      const count = Math.min(i32[info + 2], MAX_RECTS);
      for (let i = 0; i < count; i += 1) {
        const r = info + 3 + i * 4;
        ctx.putImageData(img, 0, 0, i32[r], i32[r + 1], i32[r + 2], i32[r + 3]);
      }
      page.frames += 1;
      if (!page.firstFrameAt) page.firstFrameAt = performance.now();
    }
    if (page.keepFrameTimes) {
      page.frameTimes.push(performance.now() - started);
      page.gameTimes.push(ran - started);
    }
    if (quitRequested) stopGame();
  }

  function pullSound(frames) {
    if (!game || page.state === 'stopped') return null;
    if (frames > pcmFrames) {
      if (pcmPtr) M._free(pcmPtr);
      pcmFrames = frames;
      pcmPtr = M._malloc(frames * AUDIO_CHANNELS * 2);
    }
    const got = M._bubble_audio_pull(game, pcmPtr, frames);
    if (got <= 0) return null;
    const pcm = heap().i16.slice(pcmPtr >> 1, (pcmPtr >> 1) + got * AUDIO_CHANNELS);
    page.soundFrames += got;
    for (let i = 0; i < pcm.length; i += 1) {
      const v = pcm[i] < 0 ? -pcm[i] : pcm[i];
      if (v > page.soundPeak) page.soundPeak = v;
    }
    return pcm;
  }

  // ---- starting and stopping a game ----

  function startGame() {
    const { w, h, dpr } = measure();
    if (!allocatePixels(w, h)) return fail('no memory for a ' + w + ' x ' + h + ' picture');
    density = dpr;
    const s = M._malloc(SETTINGS.bytes);
    heap().u8.fill(0, s, s + SETTINGS.bytes);
    M._bubble_settings_init(s);
    const put = (offset, value) => { heap().i32[(s + offset) >> 2] = value; };
    put(SETTINGS.assets, cString(M.bubbleAssetsDir || '/assets'));
    put(SETTINGS.writable, cString(options.demo ? DEMO_DIR : RECORD_DIR));
    put(SETTINGS.language, cString(options.language));
    put(SETTINGS.device, options.tablet ? 1 : 0);
    put(SETTINGS.width, w);
    put(SETTINGS.height, h);
    heap().f32[(s + SETTINGS.density) >> 2] = dpr;
    put(SETTINGS.rate, AUDIO_RATE);
    put(SETTINGS.channels, AUDIO_CHANNELS);
    put(SETTINGS.config, cString(options.configUrl));
    put(SETTINGS.sandbox, options.sandboxStore ? 1 : 0);
    put(SETTINGS.builtin, 1);
    put(SETTINGS.callbacks, callbacksPtr);
    // Only the first game of a visit opens the level the address asked for; the editor always does.
    put(SETTINGS.startLevel, page.gamesStarted === 0 || options.editing ? options.startLevel : 0);
    put(SETTINGS.startScene, options.editing ? START_EDITOR : options.demo ? START_DEMO : START_GAME);
    const out = M._malloc(4);
    const status = M._bubble_create(s, out);
    game = heap().i32[out >> 2];
    M._free(out);
    M._free(s);
    if (!check(status, 'bubble_create')) return;
    page.gamesStarted += 1;
    quitRequested = false;
    page.state = 'playing';
    cover.hidden = true;
    history.pushState({ bubble: true }, '');
    rafId = requestAnimationFrame(frame);
  }

  // The exit confirm's "Leave": the game is over, the page shows its start screen.
  function stopGame() {
    cancelAnimationFrame(rafId);
    finger = null;
    if (game) {
      M._bubble_destroy(game);
      game = 0;
    }
    while (strings.length) M._free(strings.pop());
    persist();
    if (audio) audio.suspend();
    page.state = 'stopped';
    coverText.textContent = texts.again;
    playButton.hidden = false;
    cover.hidden = false;
  }

  function pause() {
    if (page.state !== 'playing') return;
    cancelAnimationFrame(rafId);
    check(M._bubble_pause(game), 'bubble_pause');
    page.state = 'paused';
    if (audio) audio.suspend();
    persist();
  }

  function resume() {
    if (page.state !== 'paused') return;
    if (!check(M._bubble_resume(game), 'bubble_resume')) return;
    page.state = 'playing';
    if (audio) audio.resume();
    rafId = requestAnimationFrame(frame);
  }

  // ---- the page's events ----

  function targetPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * (width / r.width), (e.clientY - r.top) * (height / r.height)];
  }

  function touch(phase, e) {
    if (page.state !== 'playing') return;
    const [x, y] = targetPoint(e);
    // A mouse's right button: the editor erases with it; the game ignores it.
    const flags = phase === TOUCH.DOWN && e.pointerType === 'mouse' && e.button === 2 ? TOUCH_SECONDARY : 0;
    check(M._bubble_touch(game, phase | flags, 0, x, y), 'bubble_touch');
    if (quitRequested) stopGame();
  }

  function startSound() {
    if (!audio) audio = new BubbleAudio(AUDIO_RATE, AUDIO_CHANNELS, pullSound);
    audio.start().catch((e) => console.warn('bubble: no sound', e));
  }

  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    startSound();
    if (finger !== null) return; // only the first finger is the player's
    finger = e.pointerId;
    try { canvas.setPointerCapture(e.pointerId); } catch (_) { /* a synthetic pointer */ }
    // The offer covers the editor's message line, which the next action may change; the saved
    // copy stays in the record and the next Save offers it again.
    if (download) download.hidden = true;
    touch(TOUCH.DOWN, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId !== finger) return;
    e.preventDefault();
    touch(TOUCH.MOVE, e);
  });
  const lift = (phase) => (e) => {
    if (e.pointerId !== finger) return;
    e.preventDefault();
    finger = null;
    touch(phase, e);
  };
  canvas.addEventListener('pointerup', lift(TOUCH.UP));
  canvas.addEventListener('pointercancel', lift(TOUCH.CANCEL));

  // No scrolling, zooming, long-press menu or double-tap zoom, whatever the browser.
  const block = (e) => e.preventDefault();
  document.addEventListener('contextmenu', block);
  document.addEventListener('touchmove', block, { passive: false });
  document.addEventListener('touchstart', (e) => { if (e.touches.length > 1) e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', block);
  document.addEventListener('dblclick', block);
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  function back() {
    if (page.state !== 'playing') return;
    check(M._bubble_back(game), 'bubble_back');
    if (quitRequested) stopGame();
  }

  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' || e.key === 'Backspace' || e.key === 'BrowserBack') {
      e.preventDefault();
      back();
    }
  });
  // The browser's back is the device's back key while a game runs: each back is caught by
  // the entry pushed in front of the page, and the entry is pushed again.
  window.addEventListener('popstate', () => {
    if (page.state !== 'playing' && page.state !== 'paused') return;
    history.pushState({ bubble: true }, '');
    back();
  });

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') pause();
    else resume();
  });
  window.addEventListener('pagehide', pause);
  window.addEventListener('pageshow', (e) => { if (e.persisted && document.visibilityState === 'visible') resume(); });
  window.addEventListener('resize', onResize);
  window.addEventListener('resize', placeDownload);

  playButton.addEventListener('click', () => {
    startSound();
    startGame();
  });

  // ---- loading ----

  function loadModule() {
    const config = {
      locateFile: (path) => path,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    };
    return new Promise((resolve, reject) => {
      config.onRuntimeInitialized = function () { if (!window.createBubble && !window.BubbleModule) resolve(this); };
      config.onAbort = (what) => reject(new Error('the game stopped: ' + what));
      window.Module = config;
      const script = document.createElement('script');
      script.src = 'bubble.js';
      script.onerror = () => reject(new Error('bubble.js could not be loaded'));
      script.onload = () => {
        // A build made as a factory hands back its module instead of filling in ours.
        const factory = window.createBubble || window.BubbleModule;
        if (typeof factory === 'function') factory(config).then(resolve, reject);
      };
      document.body.appendChild(script);
    });
  }

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('bubble: no offline copy', e));
  }

  loadModule()
    .then((module) => {
      M = module;
      infoPtr = M._malloc(INFO_BYTES);
      callbacksPtr = makeCallbacks();
      // The demo never reads or writes the player's record.
      return options.demo ? undefined : mountRecord();
    })
    .then(startGame)
    .catch((e) => fail(e.message || String(e)));
})();
