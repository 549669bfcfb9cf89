// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the web page in Debian's chromium (headless), each beside its
// goal: the download, the time from navigation to the opening's first
// picture, the CPU the page's renderer uses idle on the front menu
// (chromium's own figures), a key's way to the changed canvas, and the
// game's size on the page at the screens families use.
//   node bench/web_page.mjs [site dir]      (bash bench/run_all.sh runs it too)
// A benchmark, not a test: it prints figures and fails only when it cannot
// measure.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {fileURLToPath} from "node:url";
import {startBrowser, startSite} from "../tests/web/browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const siteDir = path.resolve(process.argv[2] || path.join(here, "../build-web/site"));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const verdict = (ok) => (ok ? "MET" : "MISSED");

// ---- The download ----
let raw = 0, gz = 0;
console.log("Download:");
for (const f of ["index.html", "tarnwick.js", "tarnwick.wasm", "tarnwick.data", "service-worker.js",
                 "manifest.webmanifest", "icon.png", "icon-192.png", "icon-512.png"]) {
  const body = fs.readFileSync(path.join(siteDir, f));
  const packed = zlib.gzipSync(body, {level: 9}).length;
  console.log(`  ${f.padEnd(20)} ${String(body.length).padStart(8)} bytes, ${String(packed).padStart(7)} with gzip`);
  if (f.startsWith("tarnwick.")) { raw += body.length; gz += packed; }
}
console.log(`  js + wasm + data: ${(raw / 1e6).toFixed(2)} MB, ${(gz / 1e6).toFixed(2)} MB with gzip   goal <= 1.5 MB  ${verdict(raw <= 1.5e6)}`);

const site = await startSite(siteDir);
const browser = await startBrowser();
try {
  // ---- Navigation to the first picture, a fresh page each time ----
  const firsts = [];
  for (let run = 0; run < 5; ++run) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      // The moment the first picture is put on the canvas, in the page's own clock
      // (0 is the start of the navigation).
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...a) {
        if (window.firstPictureMs === undefined) window.firstPictureMs = performance.now();
        return put.apply(this, a);
      };
    });
    await page.goto(site.url);
    await page.waitForFunction(() => window.firstPictureMs !== undefined, {timeout: 15000});
    firsts.push(await page.evaluate(() => window.firstPictureMs));
    await context.close();
  }
  console.log(`Navigation to the opening's first picture, 5 fresh pages: median ${median(firsts).toFixed(0)} ms, ` +
              `${Math.min(...firsts).toFixed(0)} to ${Math.max(...firsts).toFixed(0)} ms   goal <= 1000 ms  ${verdict(median(firsts) <= 1000)}`);

  // ---- Idle on the front menu ----
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  await page.goto(site.url);
  await page.waitForFunction(() => window.tarnwick && window.tarnwick.pictures > 0, {timeout: 15000});
  await sleep(500);
  await page.keyboard.press("Escape");  // past the opening; the key starts the sound too
  await sleep(3000);
  const system = await browser.target().createCDPSession();
  const renderers = async () => {
    const {processInfo} = await system.send("SystemInfo.getProcessInfo");
    return new Map(processInfo.filter((p) => p.type === "renderer").map((p) => [p.id, p.cpuTime]));
  };
  const client = await page.createCDPSession();
  await client.send("Performance.enable");
  const task = async () => (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const seconds = 10;
  const a = await renderers(), ta = await task();
  await sleep(seconds * 1000);
  const b = await renderers(), tb = await task();
  let busiest = 0;
  for (const [id, t] of b) busiest = Math.max(busiest, t - (a.get(id) || 0));
  const share = 100 * busiest / seconds;
  console.log(`CPU idle on the front menu, sound on, the page's renderer: ${share.toFixed(2)}% of one core over ${seconds} s` +
              `   goal <= 2%  ${verdict(share <= 2)}   (its main thread busy ${(100 * (tb - ta) / seconds).toFixed(2)}%)`);

  // ---- A key to the changed canvas ----
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", (e) => { window.lastKey = performance.now(); }, true);
    const onPicture = window.tarnwick.onPicture;
    window.tarnwick.onPicture = () => {
      onPicture();
      if (window.lastKey === undefined) return;
      const key = window.lastKey, put = performance.now();
      window.lastKey = undefined;
      // The frame that shows it: the next one the browser draws, noted when
      // its callbacks run.
      const host = window.tarnwick.pictureDelayMs;
      requestAnimationFrame(() => window.keyTimes.push([put - key, performance.now() - key, host]));
    };
  });
  // At random moments, as bench/responsiveness.sh types them on the
  // desktop: keys a fixed pattern apart fall at a few moments of the game's
  // 55 ms tick only, and their median says more of the pattern than of the page.
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press(i % 2 ? "ArrowUp" : "ArrowDown");
    await sleep(300 + Math.random() * 400);  // the hand's tune and the pause after it
  }
  const times = await page.evaluate(() => window.keyTimes);
  const put = times.map((t) => t[0]), frame = times.map((t) => t[1]), host = times.map((t) => t[2]);
  console.log(`A key to the moved hand on the canvas, ${times.length} keys: median ${median(put).toFixed(1)} ms, at most ` +
              `${Math.max(...put).toFixed(1)} ms; to the frame that shows it: median ${median(frame).toFixed(1)} ms, ` +
              `at most ${Math.max(...frame).toFixed(1)} ms`);
  console.log("  (the game samples the mouse for up to a tick, about 55 ms, before it reads a key, as on the desktop)");
  const frameMs = 1000 / 60;
  console.log(`The host's part, from the game's drawing to the canvas: median ${median(host).toFixed(1)} ms, at most ` +
              `${Math.max(...host).toFixed(1)} ms   goal <= one frame (${frameMs.toFixed(1)} ms)  ` +
              `${verdict(Math.max(...host) <= frameMs)}`);
  await page.close();

  // ---- The game's size at each view ----
  console.log("The game on the page (CSS pixels; the page's own bar beside or below it, folded where it has no room):");
  for (const [what, viewport] of [
    ["a phone held upright", {width: 390, height: 844, deviceScaleFactor: 3}],
    ["a phone on its side", {width: 844, height: 390, deviceScaleFactor: 3}],
    ["a tablet", {width: 820, height: 1180, deviceScaleFactor: 2}],
    ["a laptop at 125%", {width: 1366, height: 768, deviceScaleFactor: 1.25}],
    ["a 1920 x 1080 screen", {width: 1920, height: 1080, deviceScaleFactor: 1}],
  ]) {
    const p = await browser.newPage();
    await p.setViewport(viewport);
    await p.goto(site.url);
    await p.waitForFunction(() => window.tarnwick && window.tarnwick.pictures > 0, {timeout: 15000});
    const [w, h, bar] = await p.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      const b = document.body.classList;
      return [r.width, r.height, b.contains("folded") ? "folded below" : b.contains("beside") ? "beside" : "below"];
    });
    const share = 100 * w * h / (viewport.width * viewport.height);
    console.log(`  ${what.padEnd(22)} ${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}: ` +
                `${w.toFixed(1)} x ${h.toFixed(1)} (${share.toFixed(0)}% of the view), ` +
                `${(w * viewport.deviceScaleFactor / 640).toFixed(2)} device pixels a pixel, the bar ${bar}`);
    await p.close();
  }
} finally {
  await browser.close();
  site.server.close();
}
