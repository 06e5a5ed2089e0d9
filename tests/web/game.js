// The game in the page as the test sees it: where things are (the native layout, mapped onto
// the canvas), what the native game shows for a scene, and waiting for the page to show it.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { within, describe, keep } = require('./pictures');

const ROOT = path.resolve(__dirname, '..', '..');
const BUILD = path.resolve(process.env.BUBBLE_BUILD || path.join(ROOT, 'build'));
const WEB = path.resolve(process.env.BUBBLE_WEB_DIR || path.join(ROOT, 'build-web'));
const OUT = path.join(BUILD, 'web-test');

function need(file, how) {
  if (!fs.existsSync(file)) throw new Error(`${file} is missing: ${how}`);
  return file;
}

// Touch points and boxes in design pixels, written by the native WebLayout test.
function loadLayout() {
  const file = need(path.join(BUILD, 'web-layout.json'), 'run the native suite "web" (ctest -R web) first');
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// The design area inside the canvas: the game keeps its shape with bars, as the native window.
function mapper(viewport, design) {
  const s = Math.min(viewport.width / design[0], viewport.height / design[1]);
  const ox = (viewport.width - design[0] * s) / 2, oy = (viewport.height - design[1] * s) / 2;
  return ([x, y]) => [ox + x * s, oy + y * s];
}

// The native game's picture of a scene, made once per run.
// `record` is a data folder whose record the shot starts from (a copy; it stays as it is).
// `level` opens that level (the editor's scene).
function nativeShot(scene, { seconds = 3, lang = 'en', configUrl = null, name = null, record = null, level = null } = {}) {
  const bubble = need(path.join(BUILD, 'bubble'), 'build the native game first (make build)');
  const tag = name || `${scene}${level ? `-level${level}` : ''}-${lang}`;
  const dir = path.join(OUT, 'native');
  const out = path.join(dir, `${tag}.png`);
  if (fs.existsSync(out)) return fs.readFileSync(out);
  const data = path.join(dir, `data-${tag}`);
  fs.rmSync(data, { recursive: true, force: true });
  fs.mkdirSync(data, { recursive: true });
  if (record) fs.cpSync(record, data, { recursive: true });
  const args = ['shot', '--scene', scene, '--seconds', String(seconds), '--out', out, '--data-dir', data, '--lang', lang];
  if (configUrl) args.push('--config-url', configUrl);
  if (level) args.push('--level', String(level));
  execFileSync(bubble, args, { stdio: ['ignore', 'ignore', 'inherit'], timeout: 60000 });
  return fs.readFileSync(out);
}

function screenshot(page) {
  return page.screenshot({ animations: 'allow', caret: 'initial' });
}

// Waits until the page shows what `reference` shows (within the tolerance; inside each of
// `boxes` when given, for screens whose scenery is drawn at random); on a timeout keeps both
// pictures and fails with the last difference.
async function waitForPicture(page, lab, reference, what, { timeout = 15000, boxes = [null] } = {}) {
  const until = Date.now() + timeout;
  let last = null, png = null;
  while (Date.now() < until) {
    png = await screenshot(page);
    let all = true;
    for (const box of boxes) {
      last = await lab.diff(png, reference, box);
      if (!within(last)) {
        all = false;
        break;
      }
    }
    if (all) return { png, diff: last };
    await page.waitForTimeout(200);
  }
  const slug = what.replace(/[^a-z0-9]+/gi, '-').replace(/^-|-$/g, '').toLowerCase();
  const file = keep(OUT, `failed-${slug}.png`, png);
  keep(OUT, `failed-${slug}-expected.png`, reference);
  throw new Error(`the page did not show ${what} within ${timeout} ms (${describe(last)}); see ${file}`);
}

module.exports = { ROOT, BUILD, WEB, OUT, need, loadLayout, mapper, nativeShot, screenshot, waitForPicture };
