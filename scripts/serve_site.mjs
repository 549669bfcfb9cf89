// SPDX-License-Identifier: GPL-3.0-or-later
// Serves a static site on the loopback address for playing and testing the
// web build locally: node scripts/serve_site.mjs DIR [PORT]. Only files under
// DIR are served; nothing is ever written. A browser that takes gzip gets
// the page's text and the game (.js, .wasm, .data) compressed.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".css": "text/css", ".json": "application/json", ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".data", ".css", ".json", ".txt", ".webmanifest"]);

// Each file compressed once for as long as it stays the same.
const gzipped = new Map();
function gzipOf(file, body, mtimeMs) {
  const kept = gzipped.get(file);
  if (kept && kept.mtimeMs === mtimeMs && kept.size === body.length) return kept.body;
  const z = zlib.gzipSync(body, {level: 9});
  gzipped.set(file, {mtimeMs, size: body.length, body: z});
  return z;
}
function takesGzip(req) {
  return /(^|,)\s*gzip\s*(;\s*q=(?!0(\.0*)?\s*(,|$))[\d.]+)?\s*(,|$)/i.test(req.headers["accept-encoding"] || "");
}

export function serve(dir, port = 8000, host = "127.0.0.1") {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(root, "." + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (statErr, stat) => fs.readFile(file, (err, body) => {
      if (err || statErr) {
        res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        return;
      }
      const ext = path.extname(file);
      const headers = {
        "Content-Type": types[ext] || "application/octet-stream",
        "Cache-Control": "no-cache",
      };
      if (compressible.has(ext)) {
        headers["Vary"] = "Accept-Encoding";
        if (takesGzip(req)) {
          body = gzipOf(file, body, stat.mtimeMs);
          headers["Content-Encoding"] = "gzip";
        }
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    }));
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const dir = process.argv[2] || ".";
  const port = Number(process.argv[3] || process.env.PORT || 8000);
  serve(dir, port).then((s) => {
    console.log(`Tarnwick is at http://127.0.0.1:${s.address().port}/ (Ctrl+C to stop)`);
  }, (err) => {
    console.error(`Cannot serve on port ${port}: ${err.message}`);
    process.exit(1);
  });
}
