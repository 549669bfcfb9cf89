// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse and touch on the page: the pointer takes the hand to the line it
// is over, a left click chooses what it is on, a right click leaves (and
// opens no menu); a short swipe moves the hand, a tap chooses what it lands
// on, a tap of two fingers leaves. Each picture is held against the
// headless host's after the same pointing or keys.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {assertCanvasIs, headlessScreen, openGame, setUp, sleep, toMenu, waitFor, waitStill} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

// Where screen pixel (x, y) is on the page.
async function pagePoint(page, x, y) {
  return page.evaluate((x, y) => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return [r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / 480];
  }, x, y);
}

test("mouse: the pointer takes the hand to the line it is over, a click chooses what it is on, right leaves", async () => {
  const {page, problems} = await openGame(env, {viewport: {width: 1400, height: 1150}});
  await toMenu(page);
  const cursor = await page.evaluate(() => getComputedStyle(document.getElementById("screen")).cursor);
  assert.notEqual(cursor, "none", "the pointer is seen over the game");
  const [x, y] = await pagePoint(page, 250, 222);
  await page.mouse.move(x, y, {steps: 4});
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["escape@2", "point:250,222@4"]), "the pointer on Sound");
  // Moving within the line leaves the hand where it is.
  for (let i = 1; i <= 3; ++i) {
    const [xi, yi] = await pagePoint(page, 250 + 10 * i, 222 + 3 * i);
    await page.mouse.move(xi, yi);
    await sleep(80);
  }
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["escape@2", "point:250,222@4"]), "moving along Sound");

  // A click on "High Scores" chooses it, wherever the hand was.
  const [hx, hy] = await pagePoint(page, 200, 172);
  await page.mouse.click(hx, hy);
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(9, ["escape@2", "point:250,222@4", "choose:200,172@5"]), "a click on High Scores");
  let menus = 0;
  await page.exposeFunction("menuOpened", () => { ++menus; });
  await page.evaluate(() => document.addEventListener("contextmenu", (e) => { if (!e.defaultPrevented) window.menuOpened(); }));
  await page.mouse.click(hx, hy, {button: "right"});
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(10, ["escape@2", "point:250,222@4", "choose:200,172@5", "escape@6"]),
                       "a right click: back");
  assert.equal(menus, 0, "no context menu over the canvas");
  assert.deepEqual(problems, []);
  await page.close();
});

test("touch: a swipe moves the hand, a tap chooses, two fingers leave", async () => {
  const {page, problems} = await openGame(env, {viewport: {width: 1000, height: 720, hasTouch: true, isMobile: false}});
  const touch = await page.createCDPSession();
  const send = (type, points) => touch.send("Input.dispatchTouchEvent", {type, touchPoints: points});
  const at = async (x, y, id = 0) => { const [px, py] = await pagePoint(page, x, y); return {x: px, y: py, id}; };
  async function tap(...points) {
    await send("touchStart", points);
    await sleep(60);
    await send("touchEnd", []);
  }
  async function swipe(x, y, dx, dy) {
    await send("touchStart", [await at(x, y)]);
    for (let i = 1; i <= 4; ++i) {
      await sleep(25);
      await send("touchMove", [await at(x + dx * i / 4, y + dy * i / 4)]);
    }
    await send("touchEnd", []);
  }

  // A tap during the opening ends it, as a click or a key does.
  await sleep(500);
  await tap(await at(320, 240));
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["return@2"]), "a tap in the opening");
  await swipe(320, 200, 0, 60);
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["return@2", "down@4"]), "a swipe down");
  await swipe(320, 200, 0, 60);
  await waitStill(page);
  await swipe(320, 300, 0, -60);
  await waitStill(page);
  await swipe(320, 200, 0, 60);
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(9, ["return@2", "down@4", "down@5"]), "down, up, down: at Sound");
  await tap(await at(320, 240));
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(10, ["return@2", "down@4", "down@5", "return@6"]), "a tap on Sound");
  await tap(await at(300, 240, 0), await at(360, 240, 1));
  await waitFor(page, () => window.tarnwick.ended !== null, 5000, "the end after two fingers on the menu");
  assert.equal(await page.evaluate(() => [window.scrollX, window.scrollY].join()), "0,0");
  assert.deepEqual(problems, []);
  await page.close();
});
