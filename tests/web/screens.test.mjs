// SPDX-License-Identifier: GPL-3.0-or-later
// The page on the screens families use, in chromium and in firefox-esr
// (TARNWICK_BROWSER=firefox): the game's size at each view with the bar
// never over it, the words for screen readers, a download that fails said at
// once and recovered from, the loading's honest figure, the page from disk,
// and no storage at all.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {startSite} from "./browser.mjs";
import {openGame, press, setUp, siteDir, sleep, toMenu, waitFor} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

async function layout(page) {
  return page.evaluate(() => {
    const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
    return {canvas: box("screen"), bar: box("bar")};
  });
}

test("the game fills the largest 4:3 area of each view, and the bar is never over it", async () => {
  const views = [
    {what: "a phone held upright", viewport: {width: 390, height: 844, deviceScaleFactor: 3}, least: [351, 263]},
    {what: "a phone on its side", viewport: {width: 844, height: 390, deviceScaleFactor: 3}, least: [520, 390]},
    {what: "a laptop at 125%", viewport: {width: 1366, height: 768, deviceScaleFactor: 1.25}, least: [1024, 768]},
    {what: "a projector", viewport: {width: 1920, height: 1080, deviceScaleFactor: 1}, least: [1280, 960]},
    // No room below or beside: the game gives up the height of the bar, folded to a row.
    {what: "a small window", viewport: {width: 500, height: 300, deviceScaleFactor: 1}, least: [352, 264]},
  ];
  for (const v of views) {
    const {page, problems} = await openGame(env, {viewport: v.viewport});
    const l = await layout(page);
    const [w, h] = [l.canvas[2] - l.canvas[0], l.canvas[3] - l.canvas[1]];
    console.log(`${v.what}: ${v.viewport.width} x ${v.viewport.height} at ${v.viewport.deviceScaleFactor}: the game ${w} x ${h}`);
    assert.ok(w >= v.least[0] - 0.5 && h >= v.least[1] - 0.5, `${v.what}: ${w} x ${h}`);
    assert.ok(Math.abs(w / h - 4 / 3) < 0.01, `${v.what}: the shape kept`);
    assert.ok(w <= v.viewport.width + 0.5 && h <= v.viewport.height + 0.5, `${v.what}: inside the view`);
    const apart = l.bar[0] >= l.canvas[2] - 0.5 || l.bar[2] <= l.canvas[0] + 0.5 || l.bar[1] >= l.canvas[3] - 0.5 ||
      l.bar[3] <= l.canvas[1] + 0.5;
    assert.ok(apart, `${v.what}: the bar beside the game or below it`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});

test("the live words say the menu line the hand is on and the table", async () => {
  const {page, problems} = await openGame(env);
  await toMenu(page);
  await press(page, "ArrowDown");
  await waitFor(page, () => window.tarnwick.said.includes("High Scores"), 5000, "the words of the second line");
  await press(page, "Enter");
  await waitFor(page, () => window.tarnwick.said.some((w) => w.startsWith("High Scores. 1: ")), 5000, "the table in words");
  const live = await page.evaluate(() => {
    const w = document.getElementById("words");
    return {text: w.textContent, live: w.getAttribute("aria-live")};
  });
  assert.equal(live.live, "polite");
  assert.match(live.text, /High Scores\. 1: \S+ \d+\./);
  // Tab is the page's: it reaches the full-screen button.
  await page.keyboard.press("Tab");
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.tagName);
  assert.notEqual(focused, "CANVAS");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a file of the game that does not come is said at once, and Try again loads the game once it is there", async () => {
  for (const missing of ["tarnwick.wasm", "tarnwick.data", "tarnwick.js"]) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-site-"));
    for (const f of fs.readdirSync(siteDir)) if (f !== missing) fs.copyFileSync(path.join(siteDir, f), path.join(dir, f));
    const site = await startSite(dir);
    const page = await env.browser.newPage();
    await page.setViewport({width: 1000, height: 720});
    await page.goto(site.url);
    await waitFor(page, () => !document.getElementById("retry").hidden, 15000, `Try again without ${missing}`);
    const said = await page.evaluate(() => document.getElementById("loadingText").textContent);
    assert.match(said, /could not be loaded/, missing);
    assert.ok(said.includes(missing), `${missing}: the file named in "${said}"`);
    fs.copyFileSync(path.join(siteDir, missing), path.join(dir, missing));
    await page.click("#retry");
    await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, `the game after Try again (${missing})`);
    assert.equal(await page.evaluate(() => document.getElementById("loading").hidden), true);
    await page.close();
    site.server.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
});

test("the loading figure counts every file's bytes, rising to 100% and never past it", async () => {
  const page = await env.browser.newPage();
  await page.setViewport({width: 1000, height: 720});
  // Every figure the page shows, as it shows it (the files come compressed
  // where the browser takes it, as a web server sends them).
  await page.evaluateOnNewDocument(() => {
    window.loadingFigures = [];
    new MutationObserver(() => {
      const t = document.getElementById("loadingText");
      const m = t && /(\d+)%/.exec(t.textContent);
      if (m) window.loadingFigures.push(Number(m[1]));
    }).observe(document, {subtree: true, childList: true, characterData: true});
  });
  await page.goto(env.site.url + "?quiz=everyone");
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the first picture");
  const figures = await page.evaluate(() => window.loadingFigures);
  assert.ok(figures.length > 0, "the page showed its figure");
  assert.ok(figures.every((f, i) => f <= 100 && (i === 0 || f >= figures[i - 1])), `the figures: ${figures.join(" ")}`);
  assert.equal(figures[figures.length - 1], 100, "all of it, at the end");
  await page.close();
});

test("opened from disk, the page says it must be served and how", async () => {
  const page = await env.browser.newPage();
  await page.goto("file://" + path.join(siteDir, "index.html"));
  await waitFor(page, () => /scripts\/web\.sh/.test(document.getElementById("loadingText").textContent), 5000,
                "the notice for a page from disk");
  await page.close();
});

test("with no IndexedDB the game plays, and the notice that scores last only while the page is open stays", async () => {
  const {page, problems} = await openGame(env, {
    beforeLoad: (p) => p.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", {get() { return undefined; }, configurable: true});
    }),
  });
  await toMenu(page);
  await press(page, "Enter");  // a game starts
  await sleep(1500);
  const state = await page.evaluate(() => {
    const n = document.getElementById("store");
    const r = n.getBoundingClientRect();
    return {text: n.textContent, seen: r.width > 0 && r.height > 0, said: window.tarnwick.said.join(" | ")};
  });
  assert.match(state.text, /only while the page is open/);
  assert.ok(state.seen, "the notice is on the page");
  assert.match(state.said, /Stage 1\./);
  assert.deepEqual(problems, []);
  await page.close();
});
