// SPDX-License-Identifier: GPL-3.0-or-later
// A game on the page to the high-score table, and the table kept by the
// browser: a player who always chooses the right answer (known by its
// fingerprint from the headless host) answers three questions, leaves at the
// go button, types initials, and closes the tab as soon as the table shows.
// A new page, and the same page reloaded, find the entry in the browser's
// storage and show the table as the headless host shows that file.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {assertCanvasIs, gameDir, sourceDir, headlessScreen, nativeBuild, openGame, press, setUp, sleep, toMenu, waitFor,
        waitStill} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

const prints = JSON.parse(execFileSync(path.join(nativeBuild, "tests/web/web_answer_prints"), [gameDir]).toString());

// What the canvas shows: the hand at the go button, the answers up (hand at
// the first one, the time bar red) and which window holds the right answer.
async function look(page) {
  return page.evaluate((p) => {
    const img = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
    const index = new Map(p.palette.map((c, i) => [c.join(), i]));
    const at = (x, y) => {
      const o = (y * 640 + x) * 4;
      const c = index.get(`${img[o]},${img[o + 1]},${img[o + 2]}`);
      return c === undefined ? -1 : c;
    };
    const handAt = (x0, y0) => p.hand.every(([x, y, c]) => at(x0 + x, y0 + y) === c);
    const right = new Set(p.rightAnswers);
    let rightWindow = -1;
    for (let w = 0; w < 4 && rightWindow < 0; ++w) {
      let h = 2166136261;
      for (let y = p.top; y <= p.bottom; ++y)
        for (let x = p.left; x <= p.right; ++x) h = Math.imul(h ^ at(x, y + 60 * w), 16777619) >>> 0;
      if (right.has(h)) rightWindow = w;
    }
    return {go: handAt(585, 15), answers: handAt(585, 195) && at(10, 410) === 9, rightWindow};
  }, prints);
}

// The table as the browser's storage holds it (emscripten's IndexedDB file
// system: database "/game", store "FILE_DATA", one record a path).
async function storedTable(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/game");
    open.onerror = () => reject(new Error("no database"));
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { resolve(null); return; }
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/game/scores");
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => reject(new Error("no record"));
    };
  }));
}

test("a game to the high-score entry; the table outlives the tab", async () => {
  const context = await env.browser.createBrowserContext();
  const {page, problems} = await openGame(env, {context});
  await toMenu(page);
  // The first visit seeds the browser's table from the shipped one.
  await waitFor(page, () => window.tarnwick.tableSyncs > 0, 5000, "the seeded table stored");
  assert.equal(await storedTable(page), fs.readFileSync(path.join(sourceDir, "data/scores"), "utf8"));
  await press(page, "Enter");  // Start

  let right = 0, turns = 0, phase = "go";
  const deadline = Date.now() + 150000;
  while (phase !== "over") {
    assert.ok(Date.now() < deadline, `the game went on too long (${turns} turns)`);
    const seen = await look(page);
    if (phase === "go" && seen.go) {
      if (right >= 3) {
        await page.keyboard.press("Escape");
        phase = "over";
      } else {
        await page.keyboard.press("Enter");
        phase = "answers";
      }
    } else if (phase === "answers" && seen.answers) {
      ++turns;
      const w = Math.max(seen.rightWindow, 0);
      if (seen.rightWindow >= 0) ++right;
      for (let i = 0; i < w; ++i) await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
      phase = "go";
      await sleep(500);
    }
    await sleep(40);
  }
  assert.ok(turns <= 5, `the right answer was found: ${right} of ${turns}`);

  // The entry: "Congratulations" and the initials editor.
  await waitStill(page, 1500);
  await page.keyboard.type("web");
  await waitStill(page, 600);
  const before = await page.evaluate(() => window.tarnwick.pictures);
  await page.keyboard.press("Enter");
  await waitFor(page, (n) => window.tarnwick.pictures > n, 5000, "the table after the entry", before);
  await sleep(100);
  await page.close();  // the tab, closed as soon as the table shows

  const {page: again, problems: againProblems} = await openGame(env, {context});
  const table = await storedTable(again);
  assert.ok(table, "the browser kept the table");
  const lines = table.split("\r\n").filter(Boolean);
  assert.deepEqual(lines.slice(0, 8), ["ACE 200", "MEG 180", "J.B 160", "TOM 140", "LIZ 120", "DAN 100", "AMY 80", "R K 60"]);
  assert.ok(lines.includes("WEB 30") || lines.some((l) => /^WEB \d+$/.test(l)), `the new entry: ${lines.join(" | ")}`);

  // The page shows the table as the headless host shows that file.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-game-"));
  for (const f of fs.readdirSync(gameDir, {withFileTypes: true}))
    if (f.isFile() && !f.name.startsWith("tarnwick")) fs.copyFileSync(path.join(gameDir, f.name), path.join(dir, f.name));
  fs.writeFileSync(path.join(dir, "scores"), table);
  const expected = headlessScreen(9, ["escape@2", "down@4", "return@5"], dir);
  await toMenu(again);
  await press(again, "ArrowDown", "Enter");
  await assertCanvasIs(again, expected, "the table on a new page");

  await again.reload();
  await waitFor(again, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the reloaded page");
  assert.equal(await storedTable(again), table);
  await toMenu(again);
  await press(again, "ArrowDown", "Enter");
  await assertCanvasIs(again, expected, "the table after reloading");
  assert.deepEqual([...problems, ...againProblems], []);
  await context.close();
});
