#!/usr/bin/env node
// Puts the page into a web build's folder: node hosts/web/stage.mjs OUT [ICONS]
// Copies the page's files and the home-screen icons (drawn by assetgen into ICONS, by default
// build/web-icons), then writes the service worker with the folder's file list and a version
// made from every file's bytes.
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const here = dirname(fileURLToPath(import.meta.url));
const [out, icons = join(here, '..', '..', 'build', 'web-icons')] = process.argv.slice(2);
if (!out) {
  console.error('usage: stage.mjs OUT_FOLDER [ICON_FOLDER]');
  process.exit(2);
}
const PAGE = ['index.html', 'host.js', 'audio.js', 'pcm-worklet.js', 'manifest.webmanifest'];
const ICONS = ['icon-192.png', 'icon-512.png'];

mkdirSync(join(out, 'icons'), { recursive: true });
// A build that copied the whole folder brought this script along; it is no part of the page.
rmSync(join(out, 'stage.mjs'), { force: true });
for (const f of PAGE) copyFileSync(join(here, f), join(out, f));
for (const f of ICONS) {
  const from = join(icons, 'icons', f);
  if (!existsSync(from)) {
    console.error(`stage.mjs: ${from} is missing (assetgen draws it in the native build)`);
    process.exit(1);
  }
  copyFileSync(from, join(out, 'icons', f));
}

function walk(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? walk(path) : [path];
  });
}
const files = walk(out)
  .map((path) => relative(out, path).split(sep).join('/'))
  .filter((name) => name !== 'sw.js' && !name.endsWith('.gz') && !name.endsWith('.br'));
const hash = createHash('sha256');
for (const name of files) hash.update(name).update('\0').update(readFileSync(join(out, name)));
const version = hash.digest('hex').slice(0, 16);

const worker = readFileSync(join(here, 'sw.js'), 'utf8')
  .replace('@VERSION@', () => version)
  .replace('@FILES@', () => JSON.stringify(files).replace(/\\/g, '\\\\').replace(/'/g, "\\'"));
writeFileSync(join(out, 'sw.js'), worker);
// A build that keeps compressed copies beside its files gets one of the staged worker too.
if (existsSync(join(out, 'sw.js.gz'))) writeFileSync(join(out, 'sw.js.gz'), gzipSync(worker, { level: 9 }));
console.log(`stage.mjs: ${files.length} files in ${out}, offline cache bubble-${version}`);
