// SPDX-License-Identifier: GPL-3.0-or-later
// Every player on the page: a whole game played by the keys 1 to 4 alone,
// the time left in the live words for a player who cannot see the bar, the
// initials field's Backspace reaching the editor; and reading aloud, set
// from the page's address, as the speech calls the page makes (a stand-in
// for the browser's speech synthesis keeps them): the question and its
// numbered answers in order, in the quiz's language, the time bar standing
// full until they are read.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {initialsProblems, openGame, questionWords, questions, setUp, sleep, toMenu, waitFor, waitWords} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

const count = (page) => page.evaluate(() => window.tarnwick.said.length);

test("a whole game by the keys 1 to 4, the time left in the live words, Backspace in the initials", async () => {
  const known = questions();
  const {page, problems} = await openGame(env);
  await toMenu(page);
  let n = await count(page);
  await page.keyboard.press("Enter");  // Start
  let right = 0, turns = 0;
  for (;;) {
    const next = await waitWords(page, n, ["Go.", "Congratulations", "High Scores."], 40000);
    n = await count(page);
    if (!next.startsWith("Go.")) break;
    await page.keyboard.press("Enter");
    const q = questionWords(await waitWords(page, n, ["Question: "]));
    n = await count(page);
    assert.ok(q && known.get(q.text), `a question of the file: ${q && q.text}`);
    assert.ok(++turns < 20, "the game went on too long");
    if (turns === 1) {
      // Half the time gone, the live words say what is left.
      const left = await waitWords(page, n, ["8 seconds left."], 15000);
      assert.ok(await page.$eval("#words", (w, left) => w.textContent.includes(left), left), "in the live region");
    }
    const file = known.get(q.text);
    const w = right < 3 ? q.shown.indexOf(file.right) : q.shown.findIndex((a) => a !== file.right);
    if (right < 3) ++right;
    await page.keyboard.press(String(w + 1));
    await waitWords(page, n, [right <= 3 && q.shown[w] === file.right ? "Right." : "Wrong."]);
    n = await count(page);
  }
  await waitFor(page, () => document.activeElement && document.activeElement.id === "initials", 10000, "the initials field");
  for (const viewport of [{width: 480, height: 360}, {width: 1093, height: 614, deviceScaleFactor: 1.25},
                          {width: 1024, height: 768}, {width: 1000, height: 720}]) {
    await page.setViewport(viewport);
    await sleep(200);
    assert.deepEqual(await initialsProblems(page), [], `the initials field at ${viewport.width} x ${viewport.height}`);
  }
  await page.evaluate(() => {
    window.backspaces = [];
    window.addEventListener("keydown", (e) => { if (e.key === "Backspace") window.backspaces.push(e.defaultPrevented); });
  });
  await page.keyboard.type("ab");
  await waitFor(page, () => window.tarnwick.said.some((w) => w.startsWith("Initials: AB")), 5000, "two letters");
  await page.keyboard.press("Backspace");
  assert.deepEqual(await page.evaluate(() => window.backspaces), [true], "the game took the Backspace");
  await page.keyboard.type("c");
  await page.keyboard.press("Enter");
  const table = await waitWords(page, n, ["High Scores."]);
  assert.match(table, /: (ABC|AC\*) 30\./, table);
  assert.deepEqual(problems, []);
  await page.close();
});

// The browser's speech synthesis stood in for: every utterance kept with its
// language and voice, each sounding for holdMs, then ending.
function speechStandIn(holdMs) {
  return (p) => p.evaluateOnNewDocument((holdMs) => {
    const calls = window.speechCalls = [];
    let queue = [], current = null, timer = 0;
    const next = () => {
      if (current || queue.length === 0) return;
      current = queue.shift();
      calls.push({text: current.text, lang: current.lang, voice: current.voice && current.voice.name,
                  from: performance.now()});
      if (current.onstart) current.onstart();
      timer = setTimeout(() => {
        const u = current;
        current = null;
        calls[calls.length - 1].to = performance.now();
        if (u.onend) u.onend();
        next();
      }, holdMs);
    };
    window.SpeechSynthesisUtterance = function (text) { this.text = text; this.lang = ""; this.voice = null; };
    const synthesis = {
      speak(u) { queue.push(u); setTimeout(next, 0); },
      cancel() {
        clearTimeout(timer);
        const all = [current, ...queue].filter(Boolean);
        current = null;
        queue = [];
        calls.push({cancel: true});
        for (const u of all) if (u.onerror) u.onerror({error: "canceled"});
      },
      getVoices() { return [{name: "French", lang: "fr-FR"}, {name: "English", lang: "en-GB", default: true}]; },
    };
    Object.defineProperty(window, "speechSynthesis", {get() { return synthesis; }, configurable: true});
  }, holdMs);
}

// The time bar left of the answers (x 0 to 20, rows 180 to 410): how many of
// its pixels have turned the answers' grey, below its first row (which the
// countdown's first look paints, as the game always has).
const barGone = (page) => page.evaluate(() => {
  const screen = document.getElementById("screen").getContext("2d");
  const grey = screen.getImageData(45, 185, 1, 1).data;  // inside the first answer's window
  const bar = screen.getImageData(0, 181, 20, 229).data;
  let gone = 0;
  for (let i = 0; i < bar.length; i += 4)
    if (bar[i] === grey[0] && bar[i + 1] === grey[1] && bar[i + 2] === grey[2]) ++gone;
  return gone;
});

test("read aloud from the address: the question and its answers spoken in order, the bar waiting for them", async () => {
  const holdMs = 1200;
  const {page, problems} = await openGame(env, {query: "?quiz=everyone&read=aloud", beforeLoad: speechStandIn(holdMs)});
  assert.ok((await page.evaluate(() => window.tarnwick.arguments)).includes("--read=aloud"));
  await toMenu(page);
  let n = await count(page);
  await page.keyboard.press("Enter");
  await waitWords(page, n, ["Go."]);
  n = await count(page);
  await page.keyboard.press("Enter");
  const q = questionWords(await waitWords(page, n, ["Question: "]));
  // While the five are read, the bar stands full and no time is said.
  await waitFor(page, () => window.speechCalls.length >= 2, 10000, "the reading under way");
  for (let i = 0; i < 4; ++i) {
    assert.equal(await barGone(page), 0, "the bar full while the question is read");
    await new Promise((r) => setTimeout(r, 600));
  }
  await waitFor(page, () => window.speechCalls.length >= 5 && window.speechCalls[4].to, 20000, "the reading done");
  await waitFor(page, () => {
    const screen = document.getElementById("screen").getContext("2d");
    const grey = screen.getImageData(45, 185, 1, 1).data, top = screen.getImageData(10, 181, 1, 1).data;
    return top[0] === grey[0] && top[1] === grey[1] && top[2] === grey[2];
  }, 5000, "the bar running once the reading ended");
  const calls = await page.evaluate(() => window.speechCalls);
  const spoken = await page.evaluate(() => window.tarnwick.spoken.map((s) => s.text));
  const texts = calls.filter((c) => c.text).map((c) => c.text);
  assert.equal(texts[0], q.text, "the question first");
  assert.deepEqual(texts.slice(1, 5), q.shown.map((a, i) => `${i + 1}: ${a}.`), "then its answers, numbered as shown");
  assert.deepEqual(texts, spoken.slice(0, texts.length), "the page spoke what the game gave it, in its order");
  assert.ok(calls.filter((c) => c.text).every((c) => c.lang === "en" && c.voice === "English"), "in English");
  const said = await page.evaluate(() => window.tarnwick.said);
  assert.ok(!said.slice(n).some((w) => /seconds left/.test(w)), "no time said while the question was read");
  // The answer: what is still read stops, and the result is read.
  n = await count(page);
  await page.keyboard.press("1");
  await waitWords(page, n, ["Right.", "Wrong."]);
  await waitFor(page, () => window.speechCalls.some((c) => c.text && /Score \d+\./.test(c.text)), 10000, "the result read");
  assert.deepEqual(problems, []);
  await page.close();
});

test("a setting the address gets wrong is said, and the game plays as it is", async () => {
  const {page, problems} = await openGame(env, {query: "?quiz=everyone&time=fast"});
  const notes = await page.evaluate(() => window.tarnwick.quizNotes);
  assert.equal(notes.length, 1);
  assert.match(notes[0].lines.join(" "), /time=fast: time is own, more or none\./);
  assert.ok(!(await page.evaluate(() => window.tarnwick.arguments)).some((a) => a.startsWith("--time")));
  await toMenu(page);
  assert.equal(await page.evaluate(() => window.tarnwick.ended), null);
  assert.deepEqual(problems, []);
  await page.close();
});
