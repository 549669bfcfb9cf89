// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the site and its browser, the game on the
// page, its canvas held against the headless host's pictures.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {startBrowser, startSite} from "./browser.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, "../..");
// The built site and the native build whose helpers and game directory the
// page is held against (scripts/test.sh sets both).
export const siteDir = process.env.TARNWICK_SITE || path.join(sourceDir, "build-web/site");
export const nativeBuild = process.env.TARNWICK_NATIVE_BUILD || path.join(sourceDir, "build");
export const gameDir = path.join(nativeBuild, "game");

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One browser and one site for a test file; each test opens its own pages.
export async function setUp() {
  for (const need of [path.join(siteDir, "tarnwick.js"), path.join(nativeBuild, "tests/headless_screen")])
    assert.ok(fs.existsSync(need), `missing ${need}: build the site (scripts/web.sh build) and the native build`);
  const site = await startSite(siteDir);
  const browser = await startBrowser();
  return {
    site, browser,
    async tearDown() {
      await browser.close();
      site.server.close();
    },
  };
}

// A page of the game, noting everything the console says.
// beforeLoad(page) runs before the page loads (to stand in for the browser's
// own objects). The page plays the game's own quiz alone unless query says
// otherwise, as the headless host's game directory (siteGameDir) has it:
// the site's other quizzes are quizzes.test.mjs's.
export async function openGame(env, {context = null, viewport = {width: 1000, height: 720}, beforeLoad = null,
                                     query = "?quiz=everyone"} = {}) {
  const page = await (context || env.browser).newPage();
  await page.setViewport(viewport);
  if (beforeLoad) await beforeLoad(page);
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push(`console: ${m.text()}`); });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));
  await page.goto(env.site.url + query);
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the first picture");
  return {page, problems};
}

export async function waitFor(page, fn, ms, what, ...args) {
  try {
    await page.waitForFunction(fn, {timeout: ms, polling: 20}, ...args);
  } catch (e) {
    throw new Error(`waited ${ms} ms for ${what}`);
  }
}

// Until no picture has reached the canvas for quietMs.
export async function waitStill(page, quietMs = 1200, limitMs = 20000) {
  const start = Date.now();
  let last = await page.evaluate(() => window.tarnwick.pictures), since = Date.now();
  while (Date.now() - since < quietMs) {
    if (Date.now() - start > limitMs) throw new Error("the canvas never stood still");
    await sleep(50);
    const now = await page.evaluate(() => window.tarnwick.pictures);
    if (now !== last) { last = now; since = Date.now(); }
  }
}

// A game directory as the site's data package holds it for a page that plays
// the game's own quiz alone: the files of the native build's, without its
// folders.
let siteLikeDir = null;
export function siteGameDir() {
  if (siteLikeDir) return siteLikeDir;
  siteLikeDir = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-site-game-"));
  for (const f of fs.readdirSync(gameDir, {withFileTypes: true}))
    if (f.isFile() && !f.name.startsWith("tarnwick")) fs.copyFileSync(path.join(gameDir, f.name), path.join(siteLikeDir, f.name));
  fs.copyFileSync(path.join(sourceDir, "data/scores"), path.join(siteLikeDir, "scores"));
  return siteLikeDir;
}

// The headless host's picture of the game: keys (name@seconds) typed at
// moments of its virtual time, the screen taken at `seconds`.
export function headlessScreen(seconds, keys, dir = siteGameDir()) {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-")), "screen.png");
  execFileSync(path.join(nativeBuild, "tests/headless_screen"), [dir, String(seconds), out, ...keys]);
  return out;
}

// How many pixels of the canvas differ from the PNG (0: the same picture).
export async function canvasDiffers(page, png) {
  const data = fs.readFileSync(png).toString("base64");
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const expected = new OffscreenCanvas(640, 480).getContext("2d");
    expected.drawImage(image, 0, 0);
    const a = expected.getImageData(0, 0, 640, 480).data;
    const canvas = document.getElementById("screen");
    const b = canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
    let differ = 0;
    for (let i = 0; i < a.length; i += 4)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differ;
    return differ;
  }, data);
}

export async function assertCanvasIs(page, png, what) {
  const differ = await canvasDiffers(page, png);
  if (differ !== 0) {
    const keep = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-failed-"));
    await page.screenshot({path: path.join(keep, "page.png")});
    fs.copyFileSync(png, path.join(keep, "expected.png"));
    assert.fail(`${what}: the canvas differs from the headless host's picture in ${differ} pixels (see ${keep})`);
  }
}

// Past the opening to the front menu, as a player who presses Escape.
export async function toMenu(page) {
  await sleep(500);
  await page.keyboard.press("Escape");
  await waitStill(page);
}

export async function press(page, ...keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await waitStill(page, 600);
  }
}

// The question file as the authors' tool exports it: each question's text
// and its right and wrong answers.
export function questions() {
  const csv = execFileSync(path.join(nativeBuild, "game/tarnwick-qse"), ["export", "csv", path.join(gameDir, "qse")]).toString();
  const rows = [];
  let row = [], field = "", quoted = false;
  for (let i = 0; i < csv.length; ++i) {
    const c = csv[i];
    if (quoted) {
      if (c === '"' && csv[i + 1] === '"') { field += '"'; ++i; } else if (c === '"') quoted = false; else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") { row.push(field); field = ""; }
    else if (c === "\n" || c === "\r") {
      if (c === "\r" && csv[i + 1] === "\n") ++i;
      row.push(field); field = "";
      rows.push(row); row = [];
    } else field += c;
  }
  const byText = new Map();
  for (const r of rows.slice(1)) if (r.length >= 5) byText.set(r[0], {right: r[1], answers: r.slice(1, 5)});
  return byText;
}

// The live words said after the nth, and a wait for words beginning with
// one of the starts.
export async function saidSince(page, n) {
  return page.evaluate((n) => window.tarnwick.said.slice(n), n);
}
export async function waitWords(page, n, starts, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const words = await saidSince(page, n);
    const found = words.find((w) => starts.some((s) => w.startsWith(s)));
    if (found) return found;
    if (Date.now() > end) throw new Error(`waited for ${starts.join(" or ")}; heard ${words.join(" | ")}`);
    await sleep(40);
  }
}

// The question in the live words: its text and its answers in shown order.
export function questionWords(words) {
  const m = /^Question: (.*) 1: (.*)\. 2: (.*)\. 3: (.*)\. 4: (.*?)\.( Or pass: key 5 or P\.)?$/.exec(words);
  return m ? {text: m[1], shown: m.slice(2, 6)} : null;
}

// From the menu, a game by the keys: the right answer (known from the
// question file) `right` times, then Escape at the go button, to the entry.
export async function playByKeys(page, right) {
  const known = questions();
  let n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.press("Enter");
  for (let done = 0; ; ) {
    await waitWords(page, n, ["Go."]);
    n = await page.evaluate(() => window.tarnwick.said.length);
    if (done >= right) {
      await page.keyboard.press("Escape");
      return;
    }
    await page.keyboard.press("Enter");
    const q = questionWords(await waitWords(page, n, ["Question: "]));
    n = await page.evaluate(() => window.tarnwick.said.length);
    const w = q.shown.indexOf(known.get(q.text).right);
    for (let i = 0; i < w; ++i) await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await waitWords(page, n, ["Right."]);
    ++done;
  }
}

// The initials field on the entry's screen: what it lies over of the game's
// words there (the two lines above the editor, the editor's box, the two
// hint lines below it, in screen pixels from records/entry.cpp) or of the
// page's bar, whether it is out of the view, and whether its placeholder
// shows whole. Empty when all is well.
export async function initialsProblems(page) {
  return page.evaluate(() => {
    const field = document.getElementById("initials");
    const f = field.getBoundingClientRect(), c = document.getElementById("screen").getBoundingClientRect();
    const k = c.width / 640;
    const problems = [];
    const words = {"the congratulation": [0, 100, 640, 135], "the line that asks for the initials": [0, 200, 640, 235],
                   "the editor's box": [220, 300, 400, 411], "the hint lines": [0, 422, 640, 476]};
    const over = (r) => f.left < r.right - 0.01 && r.left < f.right - 0.01 && f.top < r.bottom - 0.01 && r.top < f.bottom - 0.01;
    for (const [what, [x0, y0, x1, y1]] of Object.entries(words))
      if (over({left: c.left + x0 * k, top: c.top + y0 * k, right: c.left + x1 * k, bottom: c.top + y1 * k}))
        problems.push(`over ${what}`);
    for (const el of document.querySelectorAll("#bar, #bar *")) {
      const r = el.getBoundingClientRect();
      if (r.width > 0 && r.height > 0 && over(r)) problems.push(`over the bar's ${el.id || el.tagName}`);
    }
    if (f.left < 0 || f.top < 0 || f.right > innerWidth || f.bottom > innerHeight) problems.push("out of the view");
    const style = getComputedStyle(field);
    const measure = document.createElement("canvas").getContext("2d");
    measure.font = `${style.fontSize} ${style.fontFamily}`;
    const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (measure.measureText(field.placeholder).width > room) problems.push(`"${field.placeholder}" cut`);
    return problems;
  });
}
