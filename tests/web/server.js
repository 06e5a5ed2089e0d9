// A small static server for the browser test, on 127.0.0.1: the web build at /, compressed
// when the browser accepts it (the build's brotli copies, else gzip, as a real host sends
// them), and the sample remote configuration under /config/. It counts what it sent, so a
// test can read the transfer size.
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.css': 'text/css',
  '.data': 'application/octet-stream',
};
// Already compressed: sent as they are.
const STORED = new Set(['.png', '.jpg', '.mp3', '.ogg', '.gz']);

// Resolves a URL path inside `root`, or null when it would leave it.
function inside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch (_) {
    return null;
  }
  const full = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  return full === root || full.startsWith(root + path.sep) ? full : null;
}

class StaticServer {
  // mounts: { '/': folder, '/config/': folder }, longest prefix first. `rewrite(prefix, text)`
  // may change the JSON documents served (the sample names its own server's address).
  // `documents` are fixed answers by path ({ '/a.json': '{}' }).
  constructor(mounts, rewrite = null, documents = {}) {
    this.rewrite = rewrite;
    this.documents = documents;
    this.mounts = Object.entries(mounts)
      .map(([prefix, dir]) => [prefix, path.resolve(dir)])
      .sort((a, b) => b[0].length - a[0].length);
    this.sent = 0;       // body bytes on the wire
    this.requests = [];  // paths asked for
    this.cache = new Map();
    this.server = http.createServer((req, res) => this.handle(req, res));
    this.sockets = new Set();
    this.server.on('connection', (s) => {
      this.sockets.add(s);
      s.on('close', () => this.sockets.delete(s));
    });
  }

  listen() {
    return new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(0, '127.0.0.1', () => {
        this.port = this.server.address().port;
        this.origin = `http://127.0.0.1:${this.port}`;
        resolve(this);
      });
    });
  }

  close() {
    for (const s of this.sockets) s.destroy();
    return new Promise((resolve) => this.server.close(() => resolve()));
  }

  resetCounts() {
    this.sent = 0;
    this.requests = [];
  }

  file(urlPath) {
    for (const [prefix, dir] of this.mounts) {
      if (!urlPath.startsWith(prefix)) continue;
      let full = inside(dir, urlPath.slice(prefix.length));
      if (!full) return null;
      if (fs.existsSync(full) && fs.statSync(full).isDirectory()) full = path.join(full, 'index.html');
      return fs.existsSync(full) ? { full, prefix } : null;
    }
    return null;
  }

  body({ full, prefix }, gzip) {
    const key = full + (gzip ? ':gz' : '');
    const mtime = fs.statSync(full).mtimeMs;
    const hit = this.cache.get(key);
    if (hit && hit.mtime === mtime) return hit.bytes;
    let raw = fs.readFileSync(full);
    if (this.rewrite && full.endsWith('.json')) raw = Buffer.from(this.rewrite(prefix, raw.toString('utf8')));
    const bytes = gzip ? zlib.gzipSync(raw, { level: 9 }) : raw;
    this.cache.set(key, { mtime, bytes });
    return bytes;
  }

  handle(req, res) {
    const url = new URL(req.url, 'http://localhost');
    this.requests.push(url.pathname);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405).end();
      return;
    }
    if (Object.prototype.hasOwnProperty.call(this.documents, url.pathname)) {
      const body = Buffer.from(this.documents[url.pathname]);
      this.sent += body.length;
      res.writeHead(200, { 'Content-Type': 'application/json', 'Content-Length': body.length }).end(body);
      return;
    }
    const found = this.file(url.pathname);
    if (!found) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const ext = path.extname(found.full);
    const accepts = req.headers['accept-encoding'] || '';
    // A build's brotli copy beside the file, as a static host with precompressed files sends it;
    // otherwise gzip made here.
    const brotli = /\bbr\b/.test(accepts) && fs.existsSync(found.full + '.br');
    const gzip = !brotli && !STORED.has(ext) && /\bgzip\b/.test(accepts);
    const bytes = brotli ? this.body({ full: found.full + '.br', prefix: found.prefix }, false) : this.body(found, gzip);
    // A revalidation answers 304: the service worker's first caching then costs no second
    // download of what the page has just loaded.
    const etag = `"${require('node:crypto').createHash('sha1').update(bytes).digest('hex')}"`;
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' }).end();
      return;
    }
    const headers = {
      ETag: etag,
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Content-Length': bytes.length,
      'Cache-Control': 'no-cache',
      'Access-Control-Allow-Origin': '*',
    };
    if (gzip) headers['Content-Encoding'] = 'gzip';
    if (brotli) headers['Content-Encoding'] = 'br';
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    this.sent += bytes.length;
    res.end(bytes);
  }
}

module.exports = { StaticServer };

// By hand: node server.js BUILD_WEB [CONFIG_SAMPLE] [PORT]
if (require.main === module) {
  const [web = 'build-web', config, port = '8000'] = process.argv.slice(2);
  const mounts = { '/': web };
  if (config) mounts['/config/'] = config;
  const s = new StaticServer(mounts);
  s.server.listen(Number(port), '127.0.0.1', () => console.log(`serving ${web} on http://127.0.0.1:${port}/`));
}
