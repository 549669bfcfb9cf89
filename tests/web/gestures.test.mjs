// The mouse and touch on the page give the commands the keys give: a short
// push of the mouse moves the hand one step, a left click chooses, a right
// click leaves (and opens no menu); a short swipe moves the hand, a tap
// chooses, a tap of two fingers leaves. Each picture is held against the
// headless host's after the same commands as keys.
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

test("mouse: a push moves the hand, left chooses, right leaves", async () => {
  // The screen twice its size: motion counts in the screen's own pixels.
  const {page, problems} = await openGame(env, {viewport: {width: 1400, height: 1150}});
  await toMenu(page);
  const [x, y] = await pagePoint(page, 320, 240);
  await page.mouse.move(x, y);
  await sleep(400);
  // Six pixels down is twelve mickeys, past the game's four.
  const [, y6] = await pagePoint(page, 320, 246);
  await page.mouse.move(x, y6);
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["escape@2", "down@4"]), "a push down");
  // A pointer that drifts a pixel at a time in the game's window never moves the hand.
  let yi = y6;
  for (let i = 1; i <= 3; ++i) {
    [, yi] = await pagePoint(page, 320, 246 + i);
    await page.mouse.move(x, yi);
    await sleep(120);
  }
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["escape@2", "down@4"]), "a drift");

  // Clicks where the pointer is: moving it there first would be a push.
  await page.mouse.click(x, yi);
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(9, ["escape@2", "down@4", "return@5"]), "a left click: the table");
  let menus = 0;
  await page.exposeFunction("menuOpened", () => { ++menus; });
  await page.evaluate(() => document.addEventListener("contextmenu", (e) => { if (!e.defaultPrevented) window.menuOpened(); }));
  await page.mouse.click(x, yi, {button: "right"});
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(10, ["escape@2", "down@4", "return@5", "escape@6"]), "a right click: back");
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
