// SPDX-License-Identifier: GPL-3.0-or-later
// A phone (390 x 844 CSS pixels, three device pixels to each, touch) plays a
// whole game by taps on what they mean: "Start", the go button, the answer
// it knows to be right from the question file (the live words name the
// question and its answers in their shown order), then wrong ones until the
// last life goes; the initials typed into the page's field, as a phone's
// keyboard gives them. The words for each question are the question file's.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {initialsProblems, openGame, questionWords, questions, setUp, sleep, waitFor, waitWords} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

test("a phone plays a whole game by taps, initials included", async () => {
  const known = questions();
  const {page, problems} = await openGame(env, {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}});
  const tapAt = async (x, y) => {
    const [px, py] = await page.evaluate((x, y) => {
      const r = document.getElementById("screen").getBoundingClientRect();
      return [r.left + (x + 0.5) * r.width / 640, r.top + (y + 0.5) * r.height / 480];
    }, x, y);
    await page.touchscreen.tap(px, py);
  };
  const count = () => page.evaluate(() => window.tarnwick.said.length);

  await sleep(500);
  await tapAt(320, 240);  // the opening ends
  let n = await count();
  await waitWords(page, n, ["Start"]);
  await tapAt(250, 122);  // "Start"
  let right = 0, turns = 0;
  for (;;) {
    const next = await waitWords(page, n, ["Go.", "Congratulations", "High Scores."], 40000);
    n = await count();
    if (!next.startsWith("Go.")) break;
    await tapAt(570, 25);
    const q = await waitWords(page, n, ["Question: "]);
    n = await count();
    ++turns;
    assert.ok(turns < 20, "the game went on too long");
    // The words: "Question: TEXT 1: A. 2: B. 3: C. 4: D." and maybe " Or pass: key 5 or P."
    const m = questionWords(q);
    assert.ok(m, `the words of a question: ${q}`);
    const file = known.get(m.text);
    assert.ok(file, `the question is the file's: ${m.text}`);
    const shown = m.shown;
    assert.deepEqual([...shown].sort(), [...file.answers].sort(), "its four answers, as the file has them");
    const w = right < 3 ? shown.indexOf(file.right) : shown.findIndex((a) => a !== file.right);
    if (right < 3) ++right;
    await tapAt(275, 205 + 60 * w);
    await waitWords(page, n, ["Right.", "Wrong."]);
    n = await count();
  }
  // The entry: the field is there and focused, for the phone's keyboard.
  await waitFor(page, () => !document.getElementById("initials").hidden, 10000, "the initials field");
  const field = await page.evaluate(() => ({focused: document.activeElement && document.activeElement.id,
                                            hint: document.getElementById("hint").textContent}));
  assert.equal(field.focused, "initials");
  assert.match(field.hint, /initials/);
  assert.deepEqual(await initialsProblems(page), [], "the field, the phone held upright");
  await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await sleep(200);
  assert.deepEqual(await initialsProblems(page), [], "the field, the phone on its side");
  await page.keyboard.type("pho");
  await waitFor(page, () => window.tarnwick.said.includes("Initials: PHO"), 5000, "the three letters in the editor");
  await page.keyboard.press("Enter");
  const table = await waitWords(page, n, ["High Scores."]);
  assert.match(table, /: PHO 30\./);
  assert.equal(await page.evaluate(() => document.getElementById("initials").hidden), true);
  assert.deepEqual(problems, []);
  await page.close();
});
