// SPDX-License-Identifier: GPL-3.0-or-later
// The sound: what the page sends to Web Audio for a tune (the frequencies and
// the moments they begin) is the headless host's speaker log for the same
// keys, within a millisecond for each change.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import path from "node:path";
import {gameDir, nativeBuild, openGame, press, setUp, sleep, toMenu, waitStill} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

function headlessLog(seconds, keys) {
  const out = execFileSync(path.join(nativeBuild, "tests/web/web_speaker_log"), [gameDir, String(seconds), ...keys]);
  return out.toString().trim().split("\n").filter(Boolean).map((l) => l.split(" ").map(Number))
    .map(([us, f]) => [us / 1000, f]);
}

// The changes from the first on, their moments counted from the first.
function fromFirst(log) {
  return log.map(([ms, f]) => [ms - log[0][0], f]);
}

test("the sound icon's tune reaches Web Audio as the headless speaker plays it", async () => {
  const {page, problems} = await openGame(env);
  await toMenu(page);
  await press(page, "ArrowDown", "ArrowDown");
  // Long enough for the silent sound to rest: the tune wakes it.
  await sleep(3000);
  assert.equal(await page.evaluate(() => window.tarnwick.soundState()), "suspended");
  const mark = await page.evaluate(() => { window.tarnwick.audioPeak = 0; return window.tarnwick.speakerLog.length; });
  await page.keyboard.press("Enter");
  await sleep(200);
  assert.equal(await page.evaluate(() => window.tarnwick.soundState()), "running", "the tune woke the sound");
  await waitStill(page);
  await sleep(1500);
  const web = fromFirst(await page.evaluate((mark) => window.tarnwick.speakerLog.slice(mark), mark));
  const headless = fromFirst(headlessLog(12, ["escape@2", "down@4", "down@5", "return@6"]).filter(([ms]) => ms >= 6000));
  assert.ok(web.length >= 4, `a tune of several steps: ${JSON.stringify(web)}`);
  assert.deepEqual(web.map(([, f]) => f), headless.map(([, f]) => f), "the same frequencies in the same order");
  for (let i = 0; i < web.length; ++i)
    assert.ok(Math.abs(web[i][0] - headless[i][0]) <= 1,
      `change ${i}: ${web[i][0].toFixed(3)} ms on the page, ${headless[i][0].toFixed(3)} ms headless`);
  // And it sounded: the wave all hosts share, at its quiet level.
  const sound = await page.evaluate(() => [window.tarnwick.audioFrames, window.tarnwick.audioPeak]);
  assert.ok(sound[0] > 0, "the page made samples");
  assert.ok(sound[1] > 0.1 && sound[1] <= 0.21, `the loudest sample ${sound[1]}`);
  assert.deepEqual(problems, []);
  await page.close();
});
