// SPDX-License-Identifier: GPL-3.0-or-later
// The site's quizzes on the page: the quiz screen at Start as the headless
// host shows it, ?quiz=NAME playing a quiz at once, a quiz's own table kept
// across a reload and across tabs, and a quiz file opened or dropped on the
// page (played, offered again next time, its table kept), or refused.
import {after, before, test} from "node:test";
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {assertCanvasIs, gameDir, headlessScreen, nativeBuild, openGame, press, setUp, siteGameDir, sleep, sourceDir,
        toMenu, waitFor, waitStill} from "./lib.mjs";

let env;
before(async () => { env = await setUp(); });
after(async () => { await env.tearDown(); });

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-quizzes-"));
after(() => fs.rmSync(scratch, {recursive: true, force: true}));

// The game directory as the site holds it, its quizzes folder included.
function siteWithQuizzes() {
  const dir = path.join(scratch, "game");
  if (fs.existsSync(dir)) return dir;
  fs.cpSync(siteGameDir(), dir, {recursive: true});
  fs.cpSync(path.join(gameDir, "quizzes"), path.join(dir, "quizzes"), {recursive: true});
  return dir;
}

// The questions of a plain question file (five lines a group, "----"
// closing each stage).
function questionsOf(text) {
  const lines = text.split(/\r?\n/), questions = new Set();
  for (let i = 0; i < lines.length;) {
    if (lines[i] === "----" || lines[i] === "") { ++i; continue; }
    questions.add(lines[i]);
    i += 5;
  }
  return questions;
}
// The quizzes the site offers, named as the game shows them, in its order:
// the game's own list (tarnwick-qse list) of the native build's game
// directory, whose quizzes the site takes, with no player's own.
function shippedQuizNames() {
  const home = path.join(scratch, "list-home");
  fs.mkdirSync(home, {recursive: true});
  const listed = execFileSync(path.join(gameDir, "tarnwick-qse"), ["list"],
                              {env: {...process.env, HOME: home, XDG_DATA_HOME: path.join(home, "data")}, encoding: "utf8"});
  return listed.split("\n").filter((l) => l !== "").map((l) => l.split("\t")[0]);
}
const quizNames = shippedQuizNames();
const escaped = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
// The quiz screen's words: "Choose a Quiz. Everyone. Grown ups. ..." and
// the names after the site's.
const quizScreenSaid = (...more) =>
  new RegExp("Choose a Quiz\\. " + [...quizNames, ...more].map((n) => escaped(n) + "\\.").join(" "));
const quizText = (name) => fs.readFileSync(path.join(sourceDir, "data/quizzes", name + ".txt"), "latin1");

// Start (the hand on it), then the go button: the first question in words.
async function firstQuestion(page) {
  await press(page, "Enter");
  await waitFor(page, () => window.tarnwick.said.some((s) => s.startsWith("Go.")), 5000, "the go button");
  // Return on the go button, again if the first came before the button took
  // keys (a busy machine), as a player would press it again.
  for (let tries = 0; ; ++tries) {
    await press(page, "Enter");
    try {
      await waitFor(page, () => window.tarnwick.said.some((s) => s.startsWith("Question: ")), 2500, "a question");
      break;
    } catch (e) {
      if (tries === 2) throw e;
    }
  }
  const said = await page.evaluate(() => window.tarnwick.said.filter((s) => s.startsWith("Question: ")).pop());
  return said.replace(/^Question: /, "").replace(/ 1: .*$/, "");
}

// A game left at once at the go button: a score of 0, which an empty table
// takes, entered with these initials.
async function enterZero(page, initials) {
  await press(page, "Enter");  // Start
  await waitFor(page, () => window.tarnwick.said.some((s) => s.startsWith("Go.")), 5000, "the go button");
  await press(page, "Escape");
  await waitStill(page, 1500);
  await page.keyboard.type(initials);
  await press(page, "Enter");
  await waitFor(page, () => window.tarnwick.said.at(-1).startsWith("High Scores"), 5000, "the table after the entry");
  await press(page, "Escape");  // from the table back to the menu
  await waitFor(page, () => !window.tarnwick.gameUnderWay, 5000, "the front menu");
}

async function tableSaid(page) {
  await toMenu(page);
  const mark = await page.evaluate(() => window.tarnwick.said.length);
  await press(page, "ArrowDown", "Enter");
  return page.evaluate((m) => window.tarnwick.said.slice(m).filter((s) => s.startsWith("High Scores")).pop(), mark);
}

test("Start shows the site's quizzes as the headless host does, and the one chosen plays", async () => {
  const {page, problems} = await openGame(env, {query: ""});
  await toMenu(page);
  await press(page, "Enter");
  await assertCanvasIs(page, headlessScreen(8, ["escape@2", "return@4"], siteWithQuizzes()), "the quiz screen");
  // The hand taken down to Young ones, a key a second.
  const downs = quizNames.indexOf("Young ones");
  assert.ok(downs > 0, quizNames.join(", "));
  await press(page, ...Array(downs).fill("ArrowDown"));
  const keys = ["escape@2", "return@4", ...Array.from({length: downs}, (_, i) => `down@${5 + i}`)];
  await assertCanvasIs(page, headlessScreen(7 + downs, keys, siteWithQuizzes()), "the hand on Young ones");
  const question = await firstQuestion(page);
  assert.ok(questionsOf(quizText("young-ones")).has(question), question);
  assert.deepEqual(problems, []);
  await page.close();
});

test("?quiz= plays the quiz of that file name or shown name at Start; an unknown one is said, with the quiz screen",
     async () => {
  for (const query of ["?quiz=grown-ups", "?quiz=Grown%20ups", "?quiz=GROWN_UPS.qse"]) {
    const {page, problems} = await openGame(env, {query});
    await toMenu(page);
    const question = await firstQuestion(page);
    assert.ok(questionsOf(quizText("grown-ups")).has(question), `${query}: ${question}`);
    assert.deepEqual(problems, []);
    await page.close();
  }
  const {page, problems} = await openGame(env, {query: "?quiz=no-such-quiz"});
  const note = await page.evaluate(() => {
    const n = document.getElementById("quizNote");
    return {seen: !n.hidden && n.getBoundingClientRect().height > 0, text: n.textContent};
  });
  assert.ok(note.seen, "the note is on the page");
  assert.match(note.text, /no quiz called "no-such-quiz"/);
  assert.ok(note.text.includes(quizNames.join(", ")), note.text);
  await toMenu(page);
  await press(page, "Enter");
  assert.match(await page.evaluate(() => window.tarnwick.said.join(" | ")), quizScreenSaid());
  assert.deepEqual(problems, []);
  await page.close();
});

test("a quiz's table is its own, kept across a reload, and two tabs keep both entries", async () => {
  const context = await env.browser.createBrowserContext();
  const first = await openGame(env, {context, query: "?quiz=young-ones"});
  const second = await openGame(env, {context, query: "?quiz=young-ones"});
  await toMenu(first.page);
  await toMenu(second.page);
  await enterZero(first.page, "one");
  await enterZero(second.page, "two");
  await first.page.close();
  await second.page.reload();
  await waitFor(second.page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the reloaded page");
  const table = await tableSaid(second.page);
  assert.match(table, /^High Scores, Young ones\. 1: (ONE 0\. 2: TWO|TWO 0\. 2: ONE) 0\.$/);
  // The game's own table is untouched.
  const own = await openGame(env, {context});
  assert.match(await tableSaid(own.page), /^High Scores\. 1: ACE 200\./);
  assert.deepEqual([...first.problems, ...second.problems, ...own.problems], []);
  await context.close();
});

// A quiz of one's own: one stage of four questions, as a plain file.
const ownQuiz = [
  "Which planet do we live on?", "The Earth", "The Moon", "Mars", "The Sun",
  "How many legs has a spider?", "8", "6", "4", "10",
  "What colour is grass?", "Green", "Blue", "Red", "White",
  "What do bees make?", "Honey", "Milk", "Bread", "Wool",
  "----", ""].join("\r\n");

async function openByInput(page, file) {
  const input = await page.$("#openQuiz");
  await input.uploadFile(file);
}

// A file dropped on the page, as the browser hands it over.
async function dropFile(page, name, text) {
  await page.evaluate((name, text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], name, {type: "text/plain"}));
    for (const type of ["dragover", "drop"])
      window.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
  }, name, text);
}

async function afterReload(page) {
  await page.waitForNavigation({timeout: 15000}).catch(() => {});
  await waitFor(page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the page playing the quiz");
}

test("a quiz opened or dropped on the page plays, is offered at Start next time, and keeps its table", async () => {
  const context = await env.browser.createBrowserContext();
  const file = path.join(scratch, "our-class.txt");
  fs.writeFileSync(file, ownQuiz);
  const {page, problems} = await openGame(env, {context, query: ""});
  await toMenu(page);
  await openByInput(page, file);
  await afterReload(page);
  assert.match(new URL(page.url()).search, /quiz=our-class/);
  const note = await page.evaluate(() => document.getElementById("quizNote").textContent);
  assert.match(note, /"Our class" is kept in this browser/);
  await toMenu(page);
  assert.ok(questionsOf(ownQuiz).has(await firstQuestion(page)));
  await page.close();

  // Dropped, a second one; the quiz screen offers both from the storage.
  const again = await openGame(env, {context, query: ""});
  await dropFile(again.page, "Pets.qse", ownQuiz.replace("Which planet", "Which star"));
  await afterReload(again.page);
  await toMenu(again.page);
  assert.match(await firstQuestion(again.page), /^(Which star do we live on\?|How many|What)/);
  await again.page.close();
  const later = await openGame(env, {context, query: ""});
  await toMenu(later.page);
  await press(later.page, "Enter");
  assert.match(await later.page.evaluate(() => window.tarnwick.said.join(" | ")),
               quizScreenSaid("Our class", "Pets"));
  await later.page.close();

  const played = await openGame(env, {context, query: "?quiz=our-class"});
  await toMenu(played.page);
  await enterZero(played.page, "own");
  await played.page.reload();
  await waitFor(played.page, () => window.tarnwick && window.tarnwick.pictures > 0, 15000, "the reloaded page");
  assert.match(await tableSaid(played.page), /^High Scores, Our class\. 1: OWN 0\.$/);
  assert.deepEqual([...problems, ...again.problems, ...later.problems, ...played.problems], []);
  await context.close();
});

test("a file that is no quiz is refused with why, quickly when huge, and nothing is kept", async () => {
  const context = await env.browser.createBrowserContext();
  const {page, problems} = await openGame(env, {context, query: ""});
  await toMenu(page);
  const huge = path.join(scratch, "huge.qse");
  fs.writeFileSync(huge, "");
  fs.truncateSync(huge, 100 * 1024 * 1024);  // a sparse file: nothing written to the disk
  const bad = [
    ["huge.qse", null, /huge\.qse: .*4194304 \(4 MB\): this is no quiz/],
    ["photo.qse", "\x89PNG\r\n\x1a\n\0\0\0", /photo\.qse: this is .*, not a quiz/],
    ["half.txt", "A question with no answers?\r\nOne\r\n", /half\.txt(:\d+)?: /],
  ];
  for (const [name, text, why] of bad) {
    const mark = await page.evaluate(() => window.tarnwick.quizNotes.length);
    const started = Date.now();
    if (text === null) await openByInput(page, huge);
    else await dropFile(page, name, text);
    await waitFor(page, (m) => window.tarnwick.quizNotes.length > m, 5000, `the note on ${name}`, mark);
    const note = await page.evaluate(() => window.tarnwick.quizNotes.at(-1));
    if (text === null) console.log(`a 100 MB file refused in ${Date.now() - started} ms`);
    assert.match(note.text, /no quiz the game can play, and nothing was kept/);
    assert.match(note.lines.join("\n"), why);
  }
  const kept = await page.evaluate(() => { try { return FS.readdir("/game/player/tarnwick/quizzes"); } catch (e) { return []; } });
  assert.deepEqual(kept.filter((n) => n.endsWith(".qse")), []);
  // The game goes on.
  await press(page, "Enter");
  assert.match(await page.evaluate(() => window.tarnwick.said.join(" | ")), /Choose a Quiz/);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a CSV dropped on the page and a TSV opened go through the import: skipped rows listed by line, played", async () => {
  const context = await env.browser.createBrowserContext();
  const rows = [
    ["question", "right", "wrong1", "wrong2", "wrong3", "stage"],
    ["Which city has the Eiffel Tower?", "Paris", "Rome", "Oslo", "Lima", "1"],
    ["Which drink is made from beans, a caf\u00e9's \u201cespresso\u201d?", "Coffee", "Tea", "Milk", "Juice", "1"],
    ["A question without its right answer?", "", "One", "Two", "Three", "1"],
    ["How many days has a week?", "Seven", "Five", "Six", "Eight", "1"],
  ];
  // The letters and quotes the game draws come in as written.
  const played = new Set(["Which city has the Eiffel Tower?", "Which drink is made from beans, a caf\u00e9's \u201cespresso\u201d?",
                          "How many days has a week?"]);
  const cases = [
    {name: "drinks.csv", text: rows.map((r) => r.map((c) => (c.includes(",") ? `"${c}"` : c)).join(",")).join("\r\n") + "\r\n",
     by: "drop"},
    {name: "drinks-tab.tsv", text: rows.map((r) => r.join("\t")).join("\n"), by: "input"},
  ];
  for (const c of cases) {
    const {page, problems} = await openGame(env, {context, query: ""});
    await toMenu(page);
    if (c.by === "drop") {
      await dropFile(page, c.name, c.text);
    } else {
      const file = path.join(scratch, c.name);
      fs.writeFileSync(file, c.text);
      await openByInput(page, file);
    }
    await afterReload(page);
    const note = await page.evaluate(() => window.tarnwick.quizNotes.at(-1));
    assert.equal(note.lines[0], `${c.name}:4: the right answer is empty`, c.name);
    assert.ok(note.lines.includes(`${c.name}: 4 questions read, 3 imported (stage 1: 3)`), note.lines.join("\n"));
    const listed = await page.evaluate(() => [...document.querySelectorAll("#quizNoteList li")].map((l) => l.textContent));
    assert.deepEqual(listed, note.lines);
    await toMenu(page);
    const question = await firstQuestion(page);
    assert.ok(played.has(question), `${c.name}: ${question}`);
    assert.deepEqual(problems, []);
    await page.close();
  }
  await context.close();
});

// A French question, its answers typed out in their windows: the page draws
// the same pixels as the desktop (the same C++ draws both), and the live
// words carry the letters as written. The answers are shuffled by each
// game's own chance, so their windows are compared as a set.
test("a French quiz opened on the page draws its letters as the desktop does, and says them as written", async () => {
  const question = "Quelle île française, « l’Île de Beauté », est la plus grande ?";
  const answers = ["La Corse", "Belle-Île-en-Mer", "L’île d’Oléron", "Noirmoutier — Vendée"];
  const quiz = [question, ...answers, "----", ""].join("\n");
  const file = path.join(scratch, "francais.txt");
  fs.writeFileSync(file, quiz);
  // The desktop's picture: the game with this quiz as its own, at Start and
  // the go button, once the answers are typed out.
  const dir = path.join(scratch, "french-game");
  fs.cpSync(siteGameDir(), dir, {recursive: true});
  fs.rmSync(path.join(dir, "quizzes"), {recursive: true, force: true});
  execFileSync(path.join(nativeBuild, "game/tarnwick-qse"), ["encode", "-o", path.join(dir, "qse"), file]);
  const desktop = headlessScreen(15, ["escape@2", "return@4", "return@6"], dir);

  const context = await env.browser.createBrowserContext();
  const {page, problems} = await openGame(env, {context, query: ""});
  await toMenu(page);
  await openByInput(page, file);
  await afterReload(page);
  await toMenu(page);
  // Start, then the go button; the words of the question are said once its
  // answers are drawn, and the picture is taken at once, while the clock
  // runs (no waiting for a still screen: the time bar moves).
  await press(page, "Enter");
  await waitFor(page, () => window.tarnwick.said.some((s) => s.startsWith("Go.")), 5000, "the go button");
  for (let tries = 0; ; ++tries) {
    await page.keyboard.press("Enter");
    try {
      await waitFor(page, () => window.tarnwick.said.some((s) => s.startsWith("Question: ")), 15000, "the question");
      break;
    } catch (e) {
      if (tries === 2) throw e;
    }
  }
  const said = await page.evaluate(() => window.tarnwick.said.filter((s) => s.startsWith("Question: ")).pop());
  assert.ok(said.startsWith(`Question: ${question} `), said);
  for (const a of answers) assert.ok(said.includes(a), `${a} in "${said}"`);
  await sleep(200);

  const data = fs.readFileSync(desktop).toString("base64");
  const prints = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = "data:image/png;base64," + data;
    await image.decode();
    const expected = new OffscreenCanvas(640, 480).getContext("2d");
    expected.drawImage(image, 0, 0);
    const pictures = [expected.getImageData(0, 0, 640, 480).data,
                      document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data];
    // FNV-1a over the colours of a window's inside, row by row.
    const hash = (img, x0, y0, x1, y1) => {
      let h = 2166136261;
      for (let y = y0; y <= y1; ++y)
        for (let x = x0; x <= x1; ++x) {
          const o = (y * 640 + x) * 4;
          h = Math.imul(h ^ (img[o] << 16 | img[o + 1] << 8 | img[o + 2]), 16777619) >>> 0;
        }
      return h;
    };
    return pictures.map((img) => ({
      question: hash(img, 0, 70, 610, 170),
      answers: [0, 1, 2, 3].map((w) => hash(img, 40, 180 + 60 * w, 510, 230 + 60 * w)).sort(),
    }));
  }, data);
  const [fromDesktop, onPage] = prints;
  if (fromDesktop.question !== onPage.question || fromDesktop.answers.join() !== onPage.answers.join()) {
    const keep = fs.mkdtempSync(path.join(os.tmpdir(), "tarnwick-web-failed-"));
    await page.screenshot({path: path.join(keep, "page.png")});
    fs.copyFileSync(desktop, path.join(keep, "expected.png"));
    assert.fail(`the French question differs from the desktop's picture (see ${keep})`);
  }
  assert.deepEqual(problems, []);
  await context.close();
});
