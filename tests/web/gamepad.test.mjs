// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad on the page gives the commands the keys give, as on the desktop:
// the D-pad and the left stick move the hand one step a push, A chooses, B
// leaves; a pad can be plugged in and pulled out while the game runs. The
// page's navigator.getGamepads is a stand-in pad in the browser's standard
// layout, and each picture is held against the headless host's after the
// same commands as keys.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {assertCanvasIs, canvasDiffers, headlessScreen, openGame, setUp, sleep, waitFor, waitStill} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

// The standard layout's buttons and axes.
const A = 0, B = 1, up = 12, down = 13;

function standInPad() {
  const pad = {connected: false, buttons: new Array(17).fill(false), axes: [0, 0, 0, 0], looks: 0};
  window.testPad = pad;
  navigator.getGamepads = () => {
    ++pad.looks;
    const seen = pad.connected ? {
      id: "Stand-in pad", index: 0, connected: true, mapping: "standard", timestamp: performance.now(),
      axes: pad.axes.slice(), buttons: pad.buttons.map((p) => ({pressed: p, touched: p, value: p ? 1 : 0})),
    } : null;
    return [seen, null, null, null];
  };
}

async function setPad(page, {connected, buttons = {}, axes = {}}) {
  await page.evaluate((connected, buttons, axes) => {
    const pad = window.testPad;
    if (connected !== undefined) pad.connected = connected;
    for (const [b, held] of Object.entries(buttons)) pad.buttons[b] = held;
    for (const [a, v] of Object.entries(axes)) pad.axes[a] = v;
  }, connected, buttons, axes);
}

// A button held for a moment, as a thumb presses it.
async function tap(page, button) {
  await setPad(page, {buttons: {[button]: true}});
  await sleep(80);
  await setPad(page, {buttons: {[button]: false}});
  await waitStill(page, 600);
}

test("gamepad: the D-pad and the stick move, A chooses, B leaves, plugged in and out", async () => {
  const {page, problems} = await openGame(env, {beforeLoad: (p) => p.evaluateOnNewDocument(standInPad)});
  // Plugged in during the opening with A held (the press that makes a
  // browser show a pad): the press counts and ends the opening.
  await sleep(500);
  await setPad(page, {connected: true, buttons: {[A]: true}});
  await sleep(80);
  await setPad(page, {buttons: {[A]: false}});
  await waitStill(page);
  await assertCanvasIs(page, headlessScreen(8, ["return@2"]), "A in the opening");
  await tap(page, down);
  await assertCanvasIs(page, headlessScreen(8, ["return@2", "down@4"]), "the D-pad down");
  // The stick past half way and back: one step.
  await setPad(page, {axes: {1: 0.8}});
  await sleep(80);
  await setPad(page, {axes: {1: 0.45}});
  await sleep(80);
  await setPad(page, {axes: {1: 0.05}});
  await waitStill(page, 600);
  await assertCanvasIs(page, headlessScreen(9, ["return@2", "down@4", "down@5"]), "the stick down: at Sound");

  // Pulled out with the D-pad held, before it repeats: one step, no more.
  await setPad(page, {buttons: {[up]: true}});
  await sleep(100);
  await setPad(page, {connected: false, buttons: {[up]: false}});
  await sleep(1000);
  await waitStill(page, 600);
  const afterUp = ["return@2", "down@4", "down@5", "up@6"];
  await assertCanvasIs(page, headlessScreen(9, afterUp), "up, then pulled out");
  await tap(page, down);  // nothing there: nothing happens
  await assertCanvasIs(page, headlessScreen(9, afterUp), "a pad pulled out");
  // Plugged in again, it plays on.
  await setPad(page, {connected: true});
  await sleep(100);
  await tap(page, down);
  await tap(page, A);
  await assertCanvasIs(page, headlessScreen(10, [...afterUp, "down@7", "return@8"]), "A on Sound");
  await tap(page, B);
  await waitFor(page, () => window.tarnwick.ended !== null, 5000, "the end after B on the menu");
  assert.ok(await page.evaluate(() => window.testPad.looks) > 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test("gamepad: a held direction repeats after half a second, as a held key does", async () => {
  const {page, problems} = await openGame(env, {beforeLoad: (p) => p.evaluateOnNewDocument(standInPad)});
  await sleep(500);
  await setPad(page, {connected: true});
  await tap(page, A);
  // Held for 0.6 s: the push, the first repeat at 0.5 s and perhaps the
  // next at 0.59 s, as the browser's timers fall; two or three steps down
  // (the menu's four lines come round again after four).
  await setPad(page, {buttons: {[down]: true}});
  await sleep(600);
  await setPad(page, {buttons: {[down]: false}});
  await waitStill(page);
  const steps = (n) => ["return@2", ...Array.from({length: n}, (_, i) => `down@${4 + i}`)];
  const differ = [];
  for (const n of [2, 3]) differ.push(await canvasDiffers(page, headlessScreen(8, steps(n))));
  assert.ok(differ.includes(0), `the hand after 0.6 s of the D-pad held is not 2 or 3 steps down (${differ})`);
  // Let go, it stays.
  await sleep(700);
  await waitStill(page, 600);
  const still = [];
  for (const n of [2, 3]) still.push(await canvasDiffers(page, headlessScreen(8, steps(n))));
  assert.deepEqual(still, differ, "the hand moved after the D-pad was let go");
  assert.deepEqual(problems, []);
  await page.close();
});
