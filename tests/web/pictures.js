// Pictures compared in the browser itself (it decodes PNG; Node alone does not): the page's
// screenshots against the native game's `bubble shot` of the same scene, with the window
// path's tolerance (tests/screens/WindowFrameTest.cpp: mean difference per channel under 3,
// under 2 % of the pixels off by more than 48).
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const TOLERANCE = { mean: 3.0, far: 0.02 };

class PictureLab {
  static async open(browser) {
    const lab = new PictureLab();
    lab.context = await browser.newContext();
    lab.page = await lab.context.newPage();
    await lab.page.setContent('<html><body></body></html>');
    return lab;
  }

  close() { return this.context.close(); }

  // Difference of two PNGs of one size, inside `box` ([x, y, w, h] in their pixels; all when
  // null): { mean, far, changed } with `changed` the share of pixels that differ at all.
  async diff(pngA, pngB, box = null) {
    return this.page.evaluate(async ([a, b, region]) => {
      const decode = async (b64) => {
        const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const ctx = canvas.getContext('2d');
        ctx.drawImage(bitmap, 0, 0);
        return { w: bitmap.width, h: bitmap.height, ctx };
      };
      const A = await decode(a), B = await decode(b);
      if (A.w !== B.w || A.h !== B.h) return { error: `sizes differ: ${A.w}x${A.h} and ${B.w}x${B.h}` };
      const [x, y, w, h] = (region || [0, 0, A.w, A.h]).map(Math.round);
      const pa = A.ctx.getImageData(x, y, w, h).data, pb = B.ctx.getImageData(x, y, w, h).data;
      let sum = 0, far = 0, changed = 0;
      for (let i = 0; i < pa.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; c += 1) {
          const d = Math.abs(pa[i + c] - pb[i + c]);
          sum += d;
          if (d > worst) worst = d;
        }
        if (worst > 48) far += 1;
        if (worst > 0) changed += 1;
      }
      const n = pa.length / 4;
      return { mean: sum / (3 * n), far: far / n, changed: changed / n };
    }, [pngA.toString('base64'), pngB.toString('base64'), box]);
  }
}

function within(d, tolerance = TOLERANCE) {
  return !d.error && d.mean < tolerance.mean && d.far < tolerance.far;
}

function describe(d) {
  return d.error || `mean ${d.mean.toFixed(2)}, ${(100 * d.far).toFixed(2)} % far off`;
}

// Keeps a picture for review under `dir`.
function keep(dir, name, png) {
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, name);
  fs.writeFileSync(file, png);
  return file;
}

module.exports = { TOLERANCE, PictureLab, within, describe, keep };
