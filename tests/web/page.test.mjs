// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: it loads, plays the opening and reaches the
// front menu without an error, its canvas shows exactly what the headless
// host shows, and the keys do on the page what they do on the desktop.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {assertCanvasIs, headlessScreen, openGame, press, setUp, sleep, toMenu, waitFor, waitStill} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

test("the page plays the opening and its menu is the headless host's, pixel for pixel", async () => {
  const {page, problems} = await openGame(env, {viewport: {width: 1400, height: 1150}});
  assert.equal(await page.title(), "Tarnwick");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("screen");
    return {w: c.width, h: c.height, cssW: c.getBoundingClientRect().width, rendering: getComputedStyle(c).imageRendering};
  });
  assert.deepEqual([canvas.w, canvas.h], [640, 480]);
  assert.equal(canvas.rendering, "pixelated");
  assert.equal(canvas.cssW, 1280, "twice its size where the page has room for it");
  // The opening plays: its pictures keep coming.
  const first = await page.evaluate(() => window.tarnwick.pictures);
  await sleep(1500);
  assert.ok(await page.evaluate(() => window.tarnwick.pictures) > first + 3, "the opening moves");
  assert.match(await page.$eval("#notice", (n) => n.textContent), /Click or press a key for sound/);

  await page.keyboard.press("Escape");
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["escape@2"]), "the front menu");
  assert.equal(await page.$eval("#notice", (n) => n.textContent), "", "the key started the sound");

  // The arrows move the hand, and Return on "Sound" switches its icon.
  await press(page, "ArrowDown");
  await assertCanvasIs(page, headlessScreen(8, ["escape@2", "down@4"]), "the hand moved down");
  await press(page, "ArrowDown", "ArrowUp", "ArrowDown");
  await assertCanvasIs(page, headlessScreen(9, ["escape@2", "down@4", "down@5"]), "the hand at Sound");
  await press(page, "Enter");
  await assertCanvasIs(page, headlessScreen(10, ["escape@2", "down@4", "down@5", "return@6"]), "sound level 2");
  // The button and F11 switch to the full screen and back; neither reaches
  // the game, and the keys still do.
  const full = () => page.evaluate(() => !!document.fullscreenElement);
  await page.click("#full");
  await sleep(300);
  assert.equal(await full(), true, "the button: full screen");
  await page.keyboard.press("F11");
  await sleep(300);
  assert.equal(await full(), false, "F11: back");
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(10, ["escape@2", "down@4", "down@5", "return@6"]), "after full screen");
  // Nothing scrolled.
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);

  // Escape on the menu ends the program; the page offers to play again.
  await page.keyboard.press("Escape");
  await waitFor(page, () => window.tarnwick.ended !== null, 5000, "the end of the program");
  assert.equal(await page.evaluate(() => window.tarnwick.ended), 0);
  assert.equal(await page.$eval("#again", (b) => !b.hidden), true);
  await Promise.all([page.waitForNavigation(), page.click("#again")]);
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the opening again");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a small page shrinks the screen to fit, shape kept", async () => {
  const {page, problems} = await openGame(env, {viewport: {width: 500, height: 600}});
  const box = await page.evaluate(() => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return {w: r.width, h: r.height};
  });
  assert.ok(box.w <= 500 && box.w >= 490, `width ${box.w}`);
  assert.ok(Math.abs(box.w / box.h - 4 / 3) < 0.01, "the screen's shape");
  assert.deepEqual(problems, []);
  await page.close();
});

test("the page links the notices: the licences and the fonts' acknowledgements", async () => {
  const {page, problems} = await openGame(env);
  const href = await page.$eval("#notices", (a) => a.href);
  const texts = await page.evaluate(async (u) => {
    const get = async (name) => (await fetch(new URL(name, u))).text();
    return {notices: await get(u), gpl: await get("COPYING.txt"), content: await get("COPYING-content.txt")};
  }, href);
  assert.match(texts.notices, /GNU General Public License, version 3/);
  assert.match(texts.notices, /Attribution-ShareAlike 4\.0/);
  assert.match(texts.notices, /originally created by Dr\.\s+A\. V\. Hershey/);
  assert.match(texts.gpl, /GNU GENERAL PUBLIC LICENSE\s+Version 3/);
  assert.match(texts.content, /Attribution-ShareAlike 4\.0 International Public License/);
  assert.deepEqual(problems, []);
  await page.close();
});
