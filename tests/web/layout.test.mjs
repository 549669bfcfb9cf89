// SPDX-License-Identifier: GPL-3.0-or-later
// The page legible on every screen: at a laptop's 125%, a projector's
// 1024 x 768, 1000 x 720, a small window and a phone either way up, the
// page's bar and buttons lie clear of the game's lives, bonus, face, score,
// stage, question, answers and buttons (their places are the game's own);
// the whole game is in the view; below one canvas pixel a device pixel the
// picture is scaled smoothly, and a question's strokes are all there at
// 480 x 360; a phone held upright is offered the side view; the folded bar
// opens and closes by keys; and the page's controls stand in landmarks.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {browserName} from "./browser.mjs";
import {openGame, setUp, toMenu, waitStill, waitWords} from "./lib.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

// The game's information on its stage screen, in screen pixels [x0, y0, x1,
// y1) from the places the game draws it at (quiz/game.cpp, quiz/turn.cpp,
// input/face.cpp; every sprite 50 x 50; the answers' rows 60 apart from 180).
const sprite = 50;
const row = (i) => 180 + 60 * i;
const gameInformation = {
  "the stage and the questions left": [150, 0, 370, 45],
  "the score": [400, 10, 510, 34],
  "the go button": [550, 0, 550 + sprite, sprite],
  "the question": [0, 70, 610, 170],
  ...Object.fromEntries([0, 1, 2, 3].map((i) => [`answer ${i + 1}`, [40, row(i), 510, row(i) + 50]])),
  ...Object.fromEntries([0, 1, 2, 3].map((i) => [`button ${i + 1}`, [560, row(i), 560 + sprite, row(i) + sprite]])),
  "the pass button": [560, row(4), 560 + sprite, row(4) + sprite],
  "the lives": [0, 430, 55 + 30 * 3 + sprite, 480],
  "the bonus": [233, 430, 310 + 30 * 4 + sprite, 480],
  "the face": [490, 430, 490 + sprite, 430 + sprite],
};

// Where the game's places and the page's own controls are, in CSS pixels.
async function look(page) {
  return page.evaluate((places) => {
    const c = document.getElementById("screen").getBoundingClientRect();
    const k = c.width / 640;
    const game = {};
    for (const [what, [x0, y0, x1, y1]] of Object.entries(places))
      game[what] = {left: c.left + x0 * k, top: c.top + y0 * k, right: c.left + x1 * k, bottom: c.top + y1 * k};
    const controls = [];
    for (const el of [document.getElementById("bar"), ...document.querySelectorAll("#bar *"),
                      document.getElementById("turn")]) {
      const r = el.getBoundingClientRect();
      if (r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== "hidden")
        controls.push({what: el.id || el.tagName.toLowerCase(), left: r.left, top: r.top, right: r.right, bottom: r.bottom});
    }
    return {canvas: {left: c.left, top: c.top, right: c.right, bottom: c.bottom, width: c.width}, game, controls,
            view: [innerWidth, innerHeight], ratio: devicePixelRatio,
            rendering: getComputedStyle(document.getElementById("screen")).imageRendering,
            folded: document.body.classList.contains("folded"),
            turn: !document.getElementById("turn").hidden};
  }, gameInformation);
}

const overlap = (a, b) => a.left < b.right - 0.01 && b.left < a.right - 0.01 && a.top < b.bottom - 0.01 &&
                          b.top < a.bottom - 0.01;

function assertClear(seen, what) {
  const [w, h] = seen.view;
  const c = seen.canvas;
  assert.ok(c.left >= 0 && c.top >= 0 && c.right <= w + 0.01 && c.bottom <= h + 0.01,
            `${what}: the whole game in the view (${JSON.stringify(c)})`);
  for (const control of seen.controls) {
    for (const [place, r] of Object.entries(seen.game))
      assert.ok(!overlap(control, r), `${what}: the page's ${control.what} over ${place}`);
    assert.ok(!overlap(control, c), `${what}: the page's ${control.what} over the game`);
  }
  const devicePixels = c.width * seen.ratio / 640;
  assert.equal(seen.rendering, devicePixels < 1 ? "auto" : "pixelated",
               `${what}: ${devicePixels.toFixed(2)} device pixels a pixel`);
}

const views = [
  ["a laptop at 125%", {width: 1093, height: 614, deviceScaleFactor: 1.25}],
  ["a projector", {width: 1024, height: 768}],
  ["1000 x 720", {width: 1000, height: 720}],
  ["a small window", {width: 480, height: 360}],
  ["a large screen", {width: 1400, height: 1150}],
];

test("at every size the page's bar lies clear of the game, and small pictures are smooth", async () => {
  const {page, problems} = await openGame(env, {viewport: views[0][1]});
  await toMenu(page);
  const n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.press("Enter");  // Start: the stage's screen, with everything on it
  await waitWords(page, n, ["Go."]);
  for (const [what, viewport] of views) {
    await page.setViewport(viewport);
    await waitStill(page, 300);
    const seen = await look(page);
    assertClear(seen, what);
    assert.equal(seen.turn, false, `${what}: no side view offered off a phone`);
    if (what === "a small window") {
      // Folded into one button: it opens the page's controls and Escape closes them.
      assert.equal(seen.folded, true, "the bar folded");
      await page.focus("#more");
      await page.keyboard.press("Enter");
      const open = await page.evaluate(() => ({
        expanded: document.getElementById("more").getAttribute("aria-expanded"),
        full: document.getElementById("full").getBoundingClientRect().width > 0,
        focused: document.activeElement && document.activeElement.id,
      }));
      assert.deepEqual(open, {expanded: "true", full: true, focused: "openQuiz"});
      await page.keyboard.press("Escape");
      const closed = await page.evaluate(() => ({
        expanded: document.getElementById("more").getAttribute("aria-expanded"),
        full: document.getElementById("full").getBoundingClientRect().width > 0,
        focused: document.activeElement && document.activeElement.id, ended: window.tarnwick.ended,
      }));
      assert.deepEqual(closed, {expanded: "false", full: false, focused: "more", ended: null},
                       "closed, and the Escape went to the page, not to the game");
    }
  }
  assert.deepEqual(problems, []);
  await page.close();
});

test("a phone: upright it offers the side view, and either way up its bar is clear of the game", async () => {
  const phone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const {page, problems} = await openGame(env, {viewport: phone});
  await toMenu(page);
  const n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.press("Enter");
  await waitWords(page, n, ["Go."]);
  let seen = await look(page);
  assertClear(seen, "a phone held upright");
  // Offered on a touch screen, as the browser tells of one (headless
  // firefox-esr tells of none however its page is made up).
  const touch = await page.evaluate(() => matchMedia("(pointer: coarse)").matches);
  if (browserName === "chromium") assert.equal(touch, true, "chromium makes up a touch screen");
  assert.equal(seen.turn, touch, "the side view offered");
  const turn = await page.$eval("#turn", (b) => b.textContent);
  assert.match(turn, /on its side/);
  await page.setViewport({...phone, width: 844, height: 390});
  await waitStill(page, 300);
  seen = await look(page);
  assertClear(seen, "a phone on its side");
  assert.equal(seen.turn, false, "on its side, nothing more to offer");
  assert.ok(seen.canvas.width >= 500, `the game on its side: ${seen.canvas.width} px wide`);
  assert.deepEqual(problems, []);
  await page.close();
});

// How many of the ink pixels of the question's and the answers' windows
// are lost from the page's picture of them: a pixel of the picture where
// the ink would be that shows only the window's colour.
async function lostInk(page) {
  const rect = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  // (Beyond the viewport chromium would lay the page out again for the picture.)
  const shot = await page.screenshot({clip: rect, encoding: "base64", captureBeyondViewport: false});
  return page.evaluate(async (shot, windows) => {
    const screen = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
    const image = new Image();
    image.src = "data:image/png;base64," + shot;
    await image.decode();
    const w = image.naturalWidth, h = image.naturalHeight;
    const c = new OffscreenCanvas(w, h).getContext("2d");
    c.drawImage(image, 0, 0);
    const seen = c.getImageData(0, 0, w, h).data;
    let ink = 0, lost = 0;
    for (const [x0, y0, x1, y1] of windows) {
      const b = 4 * (640 * (y0 + 2) + x0 + 2);
      const bg = [screen[b], screen[b + 1], screen[b + 2]];
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          const s = 4 * (640 * y + x);
          if (screen[s] === bg[0] && screen[s + 1] === bg[1] && screen[s + 2] === bg[2]) continue;
          ++ink;
          const tx = Math.min(w - 1, Math.floor((x + 0.5) * w / 640)), ty = Math.min(h - 1, Math.floor((y + 0.5) * h / 480));
          const t = 4 * (w * ty + tx);
          const away = Math.abs(seen[t] - bg[0]) + Math.abs(seen[t + 1] - bg[1]) + Math.abs(seen[t + 2] - bg[2]);
          if (away < 48) ++lost;
        }
      }
    }
    return {ink, lost, share: lost / Math.max(1, ink)};
  }, shot, [gameInformation["the question"], ...[0, 1, 2, 3].map((i) => gameInformation[`answer ${i + 1}`])]);
}

test("a question at 480 x 360 keeps every stroke of its letters", async () => {
  const {page, problems} = await openGame(env, {viewport: {width: 480, height: 360}});
  await toMenu(page);
  let n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.press("Enter");
  await waitWords(page, n, ["Go."]);
  n = await page.evaluate(() => window.tarnwick.said.length);
  await page.keyboard.press("Enter");
  await waitWords(page, n, ["Question: "]);
  await waitStill(page);  // the question and its answers written out
  const ink = await lostInk(page);
  assert.ok(ink.ink > 1000, `the question's ink: ${ink.ink} pixels`);
  assert.ok(ink.share < 0.02, `${ink.lost} of ${ink.ink} ink pixels lost from the page's picture`);
  assert.deepEqual(problems, []);
  await page.close();
});

test("the page's controls stand in landmarks, and axe finds nothing on the page", async () => {
  const {page, problems} = await openGame(env, {viewport: {width: 1000, height: 720}});
  await toMenu(page);
  await page.addScriptTag({path: path.join(here, "node_modules/axe-core/axe.min.js")});
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(found, []);
  assert.deepEqual(problems, []);
  await page.close();
});
