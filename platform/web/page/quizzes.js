// SPDX-License-Identifier: GPL-3.0-or-later
// The page's quizzes: the site's own in the game directory, ?quiz=NAME in
// the address (the link a teacher hands out) playing one of them at once,
// and "Open a quiz" or a file dropped on the page, read by the game's own
// reader and kept in the player's quiz folder in the browser's storage.
// Built into tarnwick.js after page.js (emcc --pre-js), whose game
// directory and storage it builds on.
"use strict";

(function () {
  const note = document.getElementById("quizNote");
  const noteText = document.getElementById("quizNoteText");
  const noteList = document.getElementById("quizNoteList");
  const noteClose = document.getElementById("quizNoteClose");
  const openInput = document.getElementById("openQuiz");

  const siteQuizzes = "/data/quizzes";           // what the site holds
  const gameQuizzes = "/game/quizzes";           // the game directory's quizzes/ folder: links to them
  const playersQuizzes = "/game/player/tarnwick/quizzes";  // the player's own (the host's XDG_DATA_HOME)
  const mostBytes = 4 * 1024 * 1024;             // a quiz file is never larger (the game's own limit)
  const keptNote = "tarnwick-quiz-note";         // what to say after the reload that plays an opened quiz

  // The program's parameters: a quiz to play, when the address names one, and
  // the settings it gives.
  const parameters = [];
  Module.arguments = parameters;
  Module.quizNotes = [];  // every note the page showed (the tests read them)

  function showNote(text, lines, warning) {
    Module.quizNotes.push({text, lines});
    noteText.textContent = text;
    noteList.replaceChildren(...lines.map((l) => {
      const item = document.createElement("li");
      item.textContent = l;
      return item;
    }));
    note.classList.toggle("warning", !!warning);
    note.hidden = false;
  }
  noteClose.addEventListener("click", () => {
    note.hidden = true;
    Module.canvas.focus();
  });

  function files(dir) {
    try {
      return FS.readdir(dir).filter((n) => !n.startsWith(".") && n.endsWith(".qse"));
    } catch (e) {
      return [];
    }
  }

  // The site's quizzes in the game directory, as links into the data package
  // (never stored: a newer site brings its own). Links of an older site's
  // quizzes go.
  function linkSiteQuizzes() {
    try { FS.mkdir(gameQuizzes); } catch (e) { /* kept from before */ }
    const shipped = new Set(files(siteQuizzes));
    for (const name of FS.readdir(gameQuizzes)) {
      if (name === "." || name === "..") continue;
      const path = gameQuizzes + "/" + name;
      try { if (FS.isLink(FS.lstat(path).mode)) FS.unlink(path); } catch (e) { /* left as it is */ }
    }
    for (const name of shipped) {
      try { FS.symlink(siteQuizzes + "/" + name, gameQuizzes + "/" + name); } catch (e) { /* a file of that name */ }
    }
  }

  // The name a quiz goes by, as the address may give it: its file name or
  // its shown name, in any case, with hyphens, underscores and blanks alike.
  function key(name) {
    return name.toLowerCase().replace(/\.qse$/, "").replace(/[-_\s]+/g, " ").trim();
  }
  // The quiz the address names: the player's own before the site's of the
  // same file name, as the quiz screen takes them; "Everyone" is the game's own.
  function quizNamed(name) {
    const wanted = key(name);
    if (wanted === "") return null;
    if (wanted === "everyone" || wanted === "qse") return "/game/qse";
    for (const dir of [playersQuizzes, gameQuizzes])
      for (const n of files(dir)) if (key(n) === wanted) return dir + "/" + n;
    return null;
  }
  function quizzesOffered() {
    const names = new Set(["Everyone"]);
    for (const n of [...files(gameQuizzes), ...files(playersQuizzes)]) {
      const shown = n.replace(/\.qse$/, "").replace(/[-_]/g, " ").trim();
      names.add(shown.charAt(0).toUpperCase() + shown.slice(1));
    }
    const others = [...names].slice(1).sort((a, b) => a.toLowerCase() < b.toLowerCase() ? -1 : a.toLowerCase() > b.toLowerCase() ? 1 : 0);
    return ["Everyone", ...others];
  }

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    linkSiteQuizzes();
    const asked = new URLSearchParams(location.search).get("quiz");
    // The player's settings from the address, a teacher's link such as
    // ?read=aloud&time=more: for this visit, over the ones kept.
    const settings = {read: ["aloud", "off"], time: ["own", "more", "none"]};
    const address = new URLSearchParams(location.search);
    const unknown = [];
    // (No destructuring here: emcc's optimiser of this release loses it.)
    for (const name of Object.keys(settings)) {
      const values = settings[name];
      const given = address.get(name);
      if (given === null) continue;
      if (values.includes(given.toLowerCase())) parameters.push(`--${name}=${given.toLowerCase()}`);
      else unknown.push(`${name}=${given}: ${name} is ${values.join(", ").replace(/, ([^,]*)$/, " or $1")}.`);
    }
    if (unknown.length) showNote("The address asks for a setting the game does not have:", unknown, true);
    if (asked !== null) {
      const path = quizNamed(asked);
      if (path) parameters.push(path);
      else showNote(`This site has no quiz called "${asked}": choose one after Start.`,
                    ["The quizzes here: " + quizzesOffered().join(", ") + "."], true);
    }
    let kept = null;
    try {
      kept = JSON.parse(sessionStorage.getItem(keptNote) || "null");
      sessionStorage.removeItem(keptNote);
    } catch (e) { kept = null; }
    if (kept && typeof kept.text === "string" && Array.isArray(kept.lines)) showNote(kept.text, kept.lines, false);
    if (started) started();
  };

  // ---- A quiz opened on the page ----
  function keptInStorage() {
    try { return FS.lookupPath("/game").node.mount.type === IDBFS; } catch (e) { return false; }
  }
  function withBytes(bytes, use) {
    const at = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    try {
      return use(at);
    } finally {
      Module._free(at);
    }
  }
  function openQuiz(file) {
    if (!Module.calledRun || Module.ended !== null) return;
    // Far too large: refused by its size, unread.
    const unread = file.size > mostBytes;
    const read = unread ? Promise.resolve(new Uint8Array(0)) : file.arrayBuffer().then((b) => new Uint8Array(b));
    read.then((bytes) => {
      const name = file.name || "quiz";
      const size = name.length * 4 + 1;
      const namePtr = Module._malloc(size);
      stringToUTF8(name, namePtr, size);
      let answer;
      try {
        answer = withBytes(bytes, (at) => UTF8ToString(Module._web_open_quiz(namePtr, at, bytes.length, file.size)));
      } finally {
        Module._free(namePtr);
      }
      // (No destructuring with a rest here: emcc's optimiser of this release loses it.)
      const rest = answer.split("\n");
      const what = rest.shift();
      if (what !== "stored") {
        showNote("That file is no quiz the game can play, and nothing was kept:", rest, true);
        return;
      }
      const fileName = rest[0], shown = rest[1], lines = rest.slice(2);
      if (!keptInStorage()) {
        FS.unlink(playersQuizzes + "/" + fileName);
        showNote("This browser keeps no files for this page, so it cannot keep a quiz to play.", [], true);
        return;
      }
      const listed = lines.filter((l) => l !== "");
      const text = `"${shown}" is kept in this browser: Start plays it, and the quiz screen offers it from now on.`;
      // Stored before the page starts again with it.
      FS.syncfs(false, () => {
        try {
          sessionStorage.setItem(keptNote, JSON.stringify({text, lines: listed}));
        } catch (e) { /* said once more below, if the page stays */ }
        const address = new URL(location.href);
        address.searchParams.set("quiz", fileName.replace(/\.qse$/, ""));
        location.assign(address.href);
      });
    }, (e) => showNote("The browser could not read that file, and nothing was kept:", [String(e && e.message || e)], true));
  }
  openInput.addEventListener("change", () => {
    const file = openInput.files && openInput.files[0];
    openInput.value = "";
    if (file) openQuiz(file);
  });
  // A file dropped anywhere on the page.
  window.addEventListener("dragover", (e) => {
    if (e.dataTransfer && [...e.dataTransfer.types].includes("Files")) e.preventDefault();
  });
  window.addEventListener("drop", (e) => {
    const file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
    if (!file) return;
    e.preventDefault();
    openQuiz(file);
  });
})();
