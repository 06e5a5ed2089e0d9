// The browser build's figures, printed beside the native window's (not asserted: a loaded
// machine would fail a timed assert for no fault of the game).
'use strict';

const path = require('node:path');
const fs = require('node:fs');
const { execFileSync } = require('node:child_process');

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

function frameFigures(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return { frames: sorted.length, median: percentile(sorted, 0.5), p99: percentile(sorted, 0.99), over20: sorted.filter((t) => t > 20).length };
}

// The native window's `--stats` summary of a demo under Xvfb, or null without xvfb-run.
function nativeStats(build, seconds) {
  const xvfb = (process.env.PATH || '').split(path.delimiter).map((d) => path.join(d, 'xvfb-run')).find((f) => fs.existsSync(f));
  if (!xvfb) return null;
  const data = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'bubble-stats-'));
  try {
    const script = `"$0" play --demo --stats --data-dir "$1" & p=$!; sleep ${seconds}; kill -TERM $p; wait $p`;
    const out = execFileSync(xvfb, ['-a', '-s', '-screen 0 1024x1400x24', 'sh', '-c', script, path.join(build, 'bubble'), data],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: (seconds + 30) * 1000 });
    const frame = out.match(/frame\s+median\s+([\d.]+) ms\s+99th percentile\s+([\d.]+) ms/);
    const over = out.match(/over the 20 ms budget: (\d+)/);
    return frame ? { median: Number(frame[1]), p99: Number(frame[2]), over20: over ? Number(over[1]) : NaN } : null;
  } catch (_) {
    return null;
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

function report(figures, build, demoSeconds) {
  const ms = (v) => (Number.isFinite(v) ? `${v.toFixed(2)} ms` : 'n/a');
  const panel = (d) => (d && Number.isFinite(d.mean) ? d.mean.toFixed(2) : 'n/a');
  const page = frameFigures(figures.frameTimes || []);
  const game = frameFigures(figures.gameTimes || []);
  const native = nativeStats(build, demoSeconds);
  const lines = [
    'benchmark (printed, not asserted)',
    `  first visit, compressed transfer: ${((figures.firstVisitBytes || 0) / 1048576).toFixed(2)} MB (goal <= 6 MB)`,
    `  navigation to first drawn frame:  ${ms(figures.firstFrameMs)} (goal <= 2000 ms)`,
    `  page frames (${figures.frameSource || 'the test\'s own play'}, ${page.frames} frames): ` +
      `median ${ms(page.median)}, p99 ${ms(page.p99)}, over 20 ms: ${page.over20} (goal p99 <= 8 ms, none over 20 ms)`,
    `    of which in bubble_frame (the game's frames and their drawing): median ${ms(game.median)}, p99 ${ms(game.p99)}, ` +
      `over 20 ms: ${game.over20}`,
    native
      ? `  native window, ${demoSeconds} s --demo --stats:  median ${ms(native.median)}, p99 ${ms(native.p99)}, over 20 ms: ${native.over20}`
      : '  native window: not measured (no xvfb-run, or its demo printed no summary)',
    `  pictures against the native shots: menu ${figures.menuDiff ? figures.menuDiff.mean.toFixed(2) : 'n/a'}, ` +
      `level 1 ${figures.playDiff ? figures.playDiff.mean.toFixed(2) : 'n/a'} mean difference per channel (tolerance 3.0)`,
    `  the demo's result panel against the native one (other numbers and board): en ${panel(figures.resultDiff)}, ` +
      `zh ${panel(figures.resultDiffZh)} mean difference per channel`,
  ];
  console.log(lines.join('\n'));
}

module.exports = { frameFigures, nativeStats, report };
