// A record with level 1 won (three stars, level 2 open), played by the native game's bot,
// put into a phone's browser storage where the page keeps its record: the IndexedDB folder
// the page mounts at /record (the browser build's file system stores a folder as one
// database named after it, one entry per path).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const RECORD = 'UserDefault.sqlite';

function seedRecord(build, out) {
  const dir = path.join(out, 'native', 'data-won');
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  execFileSync(path.join(build, 'bubble'), ['sim', '--level', '1', '--seed', '1', '--persona', 'strong', '--data-dir', dir],
    { stdio: ['ignore', 'ignore', 'ignore'], timeout: 60000 });
  const bytes = fs.readFileSync(path.join(dir, RECORD));
  return {
    dir,
    async install(context, origin) {
      const page = await context.newPage();
      await page.goto(`${origin}/manifest.webmanifest`);
      await page.evaluate(async ([contents, name]) => {
        const db = await new Promise((resolve, reject) => {
          const req = indexedDB.open('/record', 21);
          req.onupgradeneeded = () => {
            const store = req.result.createObjectStore('FILE_DATA');
            store.createIndex('timestamp', 'timestamp', { unique: false });
          };
          req.onsuccess = () => resolve(req.result);
          req.onerror = () => reject(req.error);
        });
        await new Promise((resolve, reject) => {
          const tx = db.transaction(['FILE_DATA'], 'readwrite');
          const store = tx.objectStore('FILE_DATA');
          const now = new Date();
          store.put({ timestamp: now, mode: 0o40777 }, '/record');
          store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(contents) }, `/record/${name}`);
          tx.oncomplete = resolve;
          tx.onerror = () => reject(tx.error);
        });
        db.close();
      }, [Array.from(bytes), RECORD]);
      await page.close();
    },
  };
}

module.exports = { seedRecord };
