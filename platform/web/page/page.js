// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: the canvas and its scaling, the keys, the
// pointer and touches, the initials field for phones, the gamepads, the
// sound, the text panel, the live words for screen readers, the game
// directory with the high-score table kept in the browser (or in memory),
// and starting afresh. Built into tarnwick.js ahead of the program (emcc
// --pre-js), so that it sees the program's file system. The loading and its
// failures are index.html's (window.tarnwickLoading).
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const panel = document.getElementById("panel");
  const notice = document.getElementById("notice");
  const storeNotice = document.getElementById("store");
  const hint = document.getElementById("hint");
  const bar = document.getElementById("bar");
  const words = document.getElementById("words");
  const initials = document.getElementById("initials");
  const fullButton = document.getElementById("full");
  const againButton = document.getElementById("again");
  const moreButton = document.getElementById("more");
  const controls = document.getElementById("controls");
  const turnButton = document.getElementById("turn");
  const loading = window.tarnwickLoading || {progress() {}, failed() {}, started() {}};
  const touchScreen = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;

  Module.canvas = canvas;
  Module.speakerLog = [];
  Module.pictures = 0;      // pictures put on the canvas (the benchmark counts them)
  Module.tableSyncs = 0;    // times the table reached the browser's storage
  Module.ended = null;      // the exit code once the program has ended
  Module.audioFrames = 0;   // samples given to Web Audio, and the loudest of them
  Module.audioPeak = 0;
  Module.said = [];         // every utterance of the live words (the tests read them)
  Module.gameUnderWay = false;
  window.tarnwick = Module;
  // The kinds the page passes to the program, by name (platform/web/page_contract.js,
  // whose definitions come after this script's in tarnwick.js).
  const kinds = () => Module.pageKinds;

  // ---- The canvas: the largest 4:3 area of the view, the bar clear of it ----
  // In whole steps of the device's pixels where that loses little (a tenth
  // at most), else the largest size that fits, in device pixels. Scaled up,
  // its pixels stay sharp; scaled below one canvas pixel per device pixel,
  // it is scaled smoothly, so that no stroke of a letter falls between the
  // device's pixels. The bar never lies over the game, whose information
  // reaches every edge of its screen (the score and the go button at the
  // top, the lives, the bonus and the face at the bottom, the answers'
  // buttons at the right): it goes below the game where the view has room
  // there, else beside it, else the game gives up the bar's height, the bar
  // folded into one button ("More") where its controls would take more than
  // a row.
  const wholeStepLoss = 0.9;
  const besideWidth = 150;  // the least room at a side for the bar as a column
  const initialsGap = 6;    // round the initials field below the game
  function fit(w, h) {
    const ratio = window.devicePixelRatio || 1;
    const best = Math.min(w * ratio / 640, h * ratio / 480);
    let scale = Math.floor(best);
    if (scale < 1 || scale < best * wholeStepLoss) scale = best;
    return {w: Math.max(1, Math.floor(640 * scale)) / ratio, h: Math.max(1, Math.floor(480 * scale)) / ratio,
            smooth: scale < 1};
  }
  function barAs(place) {
    for (const p of ["below", "beside", "folded"]) document.body.classList.toggle(p, p === place);
    if (place !== "folded") openBar(false);
    bar.style.width = "";
    return Math.ceil(bar.getBoundingClientRect().height);
  }
  let barPlace = "below", barTop = 0;
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const viewW = stage.clientWidth, viewH = stage.clientHeight;
    let room = viewH, c = fit(viewW, viewH);
    const belowH = barAs("below");
    if ((viewH - c.h) / 2 >= belowH) {
      barPlace = "below";
    } else if ((viewW - c.w) / 2 >= besideWidth) {
      barPlace = "beside";
    } else {
      // The game gives up the bar's height: the whole bar when it is one row.
      const foldedH = barAs("folded");
      barPlace = belowH <= foldedH + 4 ? "below" : "folded";
      room = viewH - (barPlace === "below" ? barAs("below") : foldedH);
      c = fit(viewW, room);
    }
    barAs(barPlace);
    const left = Math.floor((viewW - c.w) / 2 * ratio) / ratio, top = Math.floor((room - c.h) / 2 * ratio) / ratio;
    canvas.style.width = c.w + "px";
    canvas.style.height = c.h + "px";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    document.body.classList.toggle("smooth", c.smooth);
    if (barPlace === "beside") bar.style.width = Math.floor(left) + "px";
    barTop = barPlace === "beside" ? viewH : viewH - Math.ceil(bar.getBoundingClientRect().height);
    offerSideView(viewW, viewH, c);
    placeInitials();
  }

  // The bar folded: its button opens the controls above it (over the game,
  // as the player asked), and Escape, a choice or a click elsewhere closes them.
  function openBar(open) {
    bar.classList.toggle("open", open);
    moreButton.setAttribute("aria-expanded", open ? "true" : "false");
  }
  moreButton.addEventListener("click", () => {
    const open = !bar.classList.contains("open");
    openBar(open);
    if (open) (controls.querySelector("button:not([hidden]), input, a") || moreButton).focus();
  });
  bar.addEventListener("keydown", (e) => {
    if (e.key === "Escape" && bar.classList.contains("open")) {
      openBar(false);
      moreButton.focus();
      e.stopPropagation();
    }
  });
  controls.addEventListener("click", (e) => {
    if (e.target.closest("button, a, input")) openBar(false);
  });
  document.addEventListener("pointerdown", (e) => {
    if (bar.classList.contains("open") && !bar.contains(e.target)) openBar(false);
  });

  // A phone held upright shows the game small: the page offers the side
  // view, and its button asks for it (the full screen turned, where the
  // browser can turn it).
  function offerSideView(viewW, viewH, c) {
    const upright = touchScreen && viewH > viewW * 1.2 && c.w < 600;
    turnButton.hidden = !upright;
    if (!upright) return;
    turnButton.style.top = (Math.floor((viewH - c.h) / 2) + c.h + 8) + "px";
  }
  turnButton.addEventListener("click", () => {
    const turn = () => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(() => {});
    };
    if (!document.fullscreenElement && document.documentElement.requestFullscreen)
      document.documentElement.requestFullscreen().then(turn, () => {});
    else turn();
    canvas.focus();
  });
  window.addEventListener("resize", layOut);
  document.addEventListener("fullscreenchange", layOut);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layOut);
  layOut();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  fullButton.addEventListener("click", () => { toggleFullScreen(); canvas.focus(); });
  againButton.addEventListener("click", () => location.reload());
  if (!document.documentElement.requestFullscreen) fullButton.hidden = true;

  // ---- A program that cannot start (the loading is index.html's) ----
  Module.onPicture = () => { Module.pictures++; };
  Module.onDisplay = (open) => {
    document.body.classList.toggle("graphics", open);
    if (open) return;
    // Graphics mode is over: the screen goes dark, as the monitor did.
    const c = canvas.getContext("2d", {alpha: false});
    c.fillStyle = "#000";
    c.fillRect(0, 0, 640, 480);
  };

  // ---- Text mode: the panel below the canvas ----
  function write(text) {
    // The game clears the text screen with the terminal's codes.
    if (text.includes("\x1b[2J")) panel.textContent = "";
    text = text.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "");
    if (text.length) panel.textContent += text + "\n";
    panel.scrollTop = panel.scrollHeight;
  }
  Module.print = write;
  Module.printErr = write;
  Module.textModeWaiting = (waiting) => {
    for (const fd of [1, 2]) {
      const stream = FS.getStream(fd);
      if (stream && stream.tty) stream.tty.ops.flush(stream.tty);  // a line without its end
    }
    panel.classList.toggle("waiting", waiting);
    if (waiting) panel.focus();
  };
  Module.onExit = (code) => {
    Module.ended = code;
    againButton.hidden = false;
    againButton.focus();
  };
  Module.onAbort = (what) => {
    if (!Module.calledRun) {
      loading.failed("The game could not be loaded (" + what + ").");
      return;
    }
    document.body.classList.remove("graphics");
    write("The game stopped: " + what);
    Module.onExit(-1);
  };

  // ---- Words for screen readers: what the game says as its screen changes ----
  // Each utterance is a line of its own in the live region, which keeps only
  // the last few, so that a question and the answer line after it are both read.
  Module.onSay = (text) => {
    Module.said.push(text);
    const line = document.createElement("p");
    line.textContent = text;
    words.appendChild(line);
    while (words.childNodes.length > 4) words.removeChild(words.firstChild);
  };
  Module.onGameUnderWay = (running) => { Module.gameUnderWay = running; };

  // ---- Reading aloud: the browser's speech synthesis ----
  // Each text is an utterance in the voice of the language the program asks
  // for (the best the browser has for it), queued after the ones before.
  // The game waits while any is waiting or sounding: one that never starts
  // (a browser with no voices) or never ends counts as done after a while,
  // so that the game never waits for speech that does not come.
  const speech = window.speechSynthesis && typeof window.SpeechSynthesisUtterance === "function"
    ? window.speechSynthesis : null;
  const unspoken = new Set();  // the utterances queued and not yet ended
  Module.spoken = [];          // every text given to speak, with its language (the tests read them)
  function voiceFor(language) {
    let voices = [];
    try { voices = speech.getVoices() || []; } catch (e) { voices = []; }
    const tag = language.toLowerCase(), main = tag.split("-")[0];
    const of = (v) => String(v.lang || "").toLowerCase().replace("_", "-");
    return voices.find((v) => of(v) === tag) || voices.find((v) => of(v).split("-")[0] === main && v.default) ||
           voices.find((v) => of(v).split("-")[0] === main) || null;
  }
  function done(u) {
    if (!unspoken.delete(u)) return;
    clearTimeout(u.tarnwickTimer);
    if (unspoken.size === 0 && Module.wakeGame) Module.wakeGame();
  }
  // The most an utterance may take: long for its words, as a slow voice reads them.
  const startLimitMs = 4000;
  const limitMs = (text) => startLimitMs + 600 * text.split(/\s+/).length;
  Module.onSpeak = (text, language) => {
    Module.spoken.push({text, language});
    if (!speech || text === "") return;
    const u = new SpeechSynthesisUtterance(text);
    u.lang = language || "en";
    const voice = voiceFor(u.lang);
    if (voice) u.voice = voice;
    u.onstart = () => {
      clearTimeout(u.tarnwickTimer);
      u.tarnwickTimer = setTimeout(() => done(u), limitMs(text));
    };
    u.onend = u.onerror = () => done(u);
    unspoken.add(u);
    // Not started while the ones before it read: its wait counts from theirs.
    u.tarnwickTimer = setTimeout(() => done(u), startLimitMs + [...unspoken].reduce((t, o) => t + limitMs(o.text), 0));
    try {
      speech.speak(u);
    } catch (e) {
      done(u);
    }
  };
  Module.isSpeaking = () => unspoken.size > 0;
  Module.onStopSpeaking = () => {
    for (const u of [...unspoken]) done(u);
    if (speech) speech.cancel();
  };
  // Leaving or reloading in the middle of a game or its entry asks first.
  window.addEventListener("beforeunload", (e) => {
    if (!Module.gameUnderWay || Module.ended !== null) return;
    e.preventDefault();
    e.returnValue = "";
  });

  // ---- Sound, from the first gesture on ----
  let audio = null;
  Module.soundState = () => "none";
  function startSound() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
    } catch (e) {
      return;
    }
    const frames = 1024;
    const node = audio.createScriptProcessor(frames, 0, 1);
    const lagMs = frames / audio.sampleRate * 1000 + 25;
    let buffer = 0, lastSound = performance.now();
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer.getChannelData(0);
      if (!Module.calledRun || Module.ended !== null) { out.fill(0); return; }
      if (!buffer) buffer = Module._malloc(frames * 4);
      const n = Math.min(out.length, frames);
      Module._web_audio_render(buffer, n, audio.sampleRate, lagMs);
      out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n));
      Module.audioFrames += n;
      let peak = 0;
      for (let i = 0; i < n; ++i) peak = Math.max(peak, Math.abs(out[i]));
      Module.audioPeak = Math.max(Module.audioPeak, peak);
      // A silent speaker costs nothing: after two seconds of silence the
      // sound rests until the game sets a tone again.
      const now = performance.now();
      if (peak > 0) lastSound = now;
      else if (now - lastSound > 2000 && audio.state === "running") audio.suspend().catch(() => {});
    };
    Module.soundState = () => audio.state;
    Module.resumeSound = () => {
      if (audio.state === "suspended") {
        lastSound = performance.now();
        audio.resume().catch(() => {});
      }
    };
    node.connect(audio.destination);
    if (audio.state === "suspended") audio.resume().catch(() => {});
    notice.textContent = "";
    layOut();
  }

  // ---- Keys ----
  function keyText(e) {
    if (e.ctrlKey || e.metaKey) return "";
    return [...e.key].length === 1 ? e.key : "";
  }
  function withString(text, use) {
    const size = text.length * 4 + 1;
    const at = stackSave();
    const ptr = stackAlloc(size);
    stringToUTF8(text, ptr, size);
    const result = use(ptr);
    stackRestore(at);
    return result;
  }
  window.addEventListener("keydown", (e) => {
    startSound();
    if (!Module.calledRun || Module.ended !== null) return;
    // The page's own buttons, links and fields take their keys (the initials field's come below).
    if (e.target !== initials && e.target.closest && e.target.closest("button, input, a, label")) return;
    if (e.key === "Tab") return;  // the game never needed it: it moves between the page's controls
    // In the initials field the letters come from what it is given (a
    // phone's keyboard sends no keys); keys that are no letter go as keys.
    if (e.target === initials && keyText(e) !== "" && !e.altKey) return;
    if ((e.ctrlKey || e.metaKey) && e.code !== "F11") return;  // the browser's own shortcuts
    const altGr = e.getModifierState && e.getModifierState("AltGraph");
    const alt = e.altKey && !altGr;
    const numLock = e.getModifierState ? e.getModifierState("NumLock") : false;
    const used = withString(e.code, (code) => withString(keyText(e), (text) =>
      Module._web_key_down(code, text, alt ? 1 : 0, numLock ? 1 : 0, e.repeat ? 1 : 0)));
    if (used === kinds().keyUse.fullScreen) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
    } else if (used === kinds().keyUse.taken) {
      e.preventDefault();  // no scrolling on arrows or space, no leaving on Backspace
    }
  });

  // ---- Mouse: the pointer, seen, points; a click chooses what it is on ----
  function screenPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * 640 / r.width), Math.floor((e.clientY - r.top) * 480 / r.height)];
  }
  function pointer(kind, e, button) {
    if (!Module.calledRun || Module.ended !== null) return;
    const [x, y] = screenPoint(e);
    Module._web_pointer(kind, x, y, button || 0);
  }
  canvas.addEventListener("mousemove", (e) => pointer(kinds().pointer.moved, e));
  canvas.addEventListener("mouseenter", (e) => pointer(kinds().pointer.entered, e));
  canvas.addEventListener("mouseleave", (e) => pointer(kinds().pointer.left, e));
  canvas.addEventListener("mousedown", (e) => {
    startSound();
    canvas.focus();
    if (e.button === 0) pointer(kinds().pointer.pressed, e, kinds().button.left);
    if (e.button === 2) pointer(kinds().pointer.pressed, e, kinds().button.right);
    e.preventDefault();
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- Touch: a tap chooses, two fingers leave, a short swipe moves ----
  let touch = null;
  canvas.addEventListener("touchstart", (e) => {
    e.preventDefault();
    const t = e.changedTouches[0];
    if (!touch) touch = {x: t.clientX, y: t.clientY, time: e.timeStamp, fingers: 0, moved: 0, dx: 0, dy: 0};
    touch.fingers = Math.max(touch.fingers, e.touches.length);
  }, {passive: false});
  canvas.addEventListener("touchmove", (e) => {
    e.preventDefault();
    if (!touch) return;
    const t = e.touches[0];
    touch.dx = t.clientX - touch.x;
    touch.dy = t.clientY - touch.y;
    touch.moved = Math.max(touch.moved, Math.hypot(touch.dx, touch.dy));
  }, {passive: false});
  canvas.addEventListener("touchend", (e) => {
    e.preventDefault();
    startSound();
    if (!initials.hidden) initials.focus();  // a tap on the game while the initials are wanted: the keyboard again
    if (!touch || e.touches.length > 0) return;
    const t = e.changedTouches[0];
    if (touch.fingers === 1) {
      touch.dx = t.clientX - touch.x;
      touch.dy = t.clientY - touch.y;
      touch.moved = Math.max(touch.moved, Math.hypot(touch.dx, touch.dy));
    }
    const g = touch;
    touch = null;
    if (!Module.calledRun || Module.ended !== null) return;
    const quick = e.timeStamp - g.time < 700;
    if (g.moved < 12 && quick && g.fingers >= 2) Module._web_touch(kinds().touch.twoFingerTap, 0, 0);
    else if (g.moved < 12 && quick) {
      const [x, y] = screenPoint({clientX: g.x, clientY: g.y});
      Module._web_touch(kinds().touch.tap, x, y);
    }
    else if (g.fingers === 1 && g.moved >= 20 && e.timeStamp - g.time < 1000)
      Module._web_touch(kinds().touch.swipe, Math.round(g.dx), Math.round(g.dy));
  }, {passive: false});
  canvas.addEventListener("touchcancel", () => { touch = null; });

  // ---- The initials on a phone: a text field under the editor's box ----
  // Focused, it brings up the phone's keyboard; what is typed there reaches
  // the editor as keys, and the field stays empty.
  // Clear of the game's words on that screen: below the game where the view
  // has room there, under the editor's box; else on the game, right of the
  // box (220 to 400 across, 300 to 411 down), where the entry's screen is
  // empty, never over the hint lines below the box (425 to 475 down). Its
  // letters no larger than lets "Type here" show whole.
  function placeInitials() {
    const r = canvas.getBoundingClientRect(), s = stage.getBoundingClientRect();
    const k = r.width / 640;
    const x0 = r.left - s.left, y0 = r.top - s.top;
    const height = Math.round(Math.max(32, 40 * k));
    let left, top, width;
    if (barTop - (y0 + r.height) >= height + 2 * initialsGap) {
      width = Math.max(150, 180 * k);
      left = x0 + 310 * k - width / 2;
      top = y0 + r.height + initialsGap;
    } else {
      width = 220 * k;
      left = x0 + 410 * k;
      top = y0 + 348 * k - height / 2;
    }
    initials.style.left = left + "px";
    initials.style.top = top + "px";
    initials.style.width = width + "px";
    initials.style.height = height + "px";
    // A monospaced letter is about 0.6 of its size; nine of them, and the
    // field's border and padding.
    initials.style.fontSize = Math.max(12, Math.min(20, (width - 12) / (0.62 * initials.placeholder.length))) + "px";
  }
  function sendText(text) {
    for (const c of text) withString("", (code) => withString(c, (t) => Module._web_key_down(code, t, 0, 0, 0)));
  }
  // A phone's keyboard may give no key for Backspace, only the field's wish
  // to lose a letter it does not hold: the editor has it as Backspace.
  initials.addEventListener("beforeinput", (e) => {
    if (e.inputType !== "deleteContentBackward" || !Module.calledRun || Module.ended !== null) return;
    e.preventDefault();
    withString("Backspace", (code) => withString("", (t) => Module._web_key_down(code, t, 0, 0, 0)));
  });
  initials.addEventListener("input", () => {
    const text = initials.value;
    initials.value = "";
    if (Module.calledRun && Module.ended === null) sendText(text);
  });
  const typingHint = touchScreen ? "Tap the white field and type your initials, then Done (or Return)."
                                 : "Type your initials, then Return.";
  const playingHint = touchScreen ? "Tap what you choose: a menu line, GO, an answer. Swipe to move the hand; two fingers leave."
                                  : "Click what you choose, or use the arrows and Return; Escape leaves.";
  Module.onLettersWanted = (wanted) => {
    initials.hidden = !wanted;
    document.body.classList.toggle("letters", wanted);
    hint.textContent = wanted ? typingHint : playingHint;
    if (wanted) {
      placeInitials();
      initials.value = "";
      initials.focus({preventScroll: true});
    } else {
      if (document.activeElement === initials) canvas.focus();
    }
    layOut();
  };

  // ---- Gamepads: the game looks at them from its poll (web_gamepad.cpp) ----
  // Pads in the browser's "standard" layout give all they have; others only
  // their first two buttons (A and B on nearly all) and their first two
  // axes (the left stick). A pad that went away is reported gone.
  let padsSeen = 0;
  function stick(axes, i) { return axes && typeof axes[i] === "number" ? axes[i] : 0; }
  Module.lookAtPads = () => {
    let pads = [];
    try {
      pads = navigator.getGamepads ? navigator.getGamepads() || [] : [];
    } catch (e) {
      pads = [];  // a page the browser gives no gamepads
    }
    const n = Math.min(8, Math.max(pads.length, padsSeen));
    for (let i = 0; i < n; ++i) {
      const pad = pads[i];
      if (!pad || !pad.connected) { Module._web_pad(i, 0, 0, 0, 0); continue; }
      const count = Math.min(pad.buttons.length, pad.mapping === "standard" ? 16 : 2);
      let bits = 0;
      for (let b = 0; b < count; ++b) if (pad.buttons[b] && pad.buttons[b].pressed) bits |= 1 << b;
      Module._web_pad(i, 1, bits, stick(pad.axes, 0), stick(pad.axes, 1));
    }
    padsSeen = Math.min(8, pads.length);
  };
  // A pad plugged in wakes the waiting game to look at it at once.
  window.addEventListener("gamepadconnected", () => { if (Module.wakeGame) Module.wakeGame(); });

  // ---- Files: the game directory, its table kept in the browser ----
  // The data package lies at /data. The game directory /game is kept in
  // IndexedDB; it holds the player's "scores" (the shipped table the first
  // time) and, as links into /data, everything else, which is never stored:
  // a newer site brings its own questions, pictures and tunes. Where the
  // browser has no IndexedDB or refuses it, the game plays all the same
  // with the table in memory, and the bar says so for as long as it plays.
  // Other tabs of the game hear of every table written (a BroadcastChannel)
  // and take it as their own, so that none writes over another's entry.
  let tableKept = false, syncing = false, syncAgain = false, receiving = false;
  // The game's own table, "scores", and each other quiz's, NAME.scores.
  function isTable(path) {
    return typeof path === "string" && /^\/game\/([^/]*\.)?scores$/.test(path);
  }
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("tarnwick-table") : null;
  function keepTable() {
    if (!tableKept) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (!err) Module.tableSyncs++;
      if (syncAgain) { syncAgain = false; keepTable(); }
    });
  }
  function tableWritten(path) {
    if (!channel) return;
    try { channel.postMessage({path, data: FS.readFile(path)}); } catch (e) { /* no table to tell of */ }
  }
  if (channel) channel.onmessage = (e) => {
    if (!Module.calledRun || Module.ended !== null || !e.data || !isTable(e.data.path) ||
        !(e.data.data instanceof Uint8Array)) return;
    receiving = true;  // the tab that wrote it has stored it
    try { FS.writeFile(e.data.path, e.data.data); } catch (err) { /* the game goes on with its own */ }
    receiving = false;
  };
  function noStorage() {
    tableKept = false;
    storeNotice.textContent = "This browser keeps no files for this page: high scores are kept only while the page is open.";
    layOut();
  }
  function inGame(path) { return typeof path === "string" && path.startsWith("/game/"); }
  function indexedDBThere() {
    try { return !!window.indexedDB; } catch (e) { return false; }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir("/game");
    // A file written there, or renamed into place, goes to the storage at once.
    const rename = FS.rename, close = FS.close;
    FS.rename = function (from, to) {
      const r = rename.apply(this, arguments);
      // The game names its files from its own directory: "scores.new" to "scores".
      const target = typeof to === "string" ? PATH_FS.resolve(to) : to;
      if (inGame(target) && !receiving) keepTable();
      if (isTable(target) && !receiving) tableWritten(target);
      return r;
    };
    FS.close = function (stream) {
      const written = stream && (stream.flags & 3) !== 0 && inGame(stream.path) && !receiving;
      const path = stream && stream.path;
      const r = close.apply(this, arguments);
      if (written) keepTable();
      if (written && isTable(path)) tableWritten(path);
      return r;
    };
    if (!indexedDBThere()) {
      noStorage();
      return;
    }
    FS.mount(IDBFS, {}, "/game");
    // Only the real files of the game directory are stored, not its links.
    const localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = (mount, callback) => localSet(mount, (err, set) => {
      if (!err) for (const path of Object.keys(set.entries)) {
        try { if (FS.isLink(FS.lstat(path).mode)) delete set.entries[path]; } catch (e) { delete set.entries[path]; }
      }
      callback(err, set);
    });
    addRunDependency("tarnwick-table");
    let answered = false;
    const answer = (err) => {
      if (answered) return;
      answered = true;
      tableKept = !err;
      if (err) noStorage();
      removeRunDependency("tarnwick-table");
    };
    try {
      FS.syncfs(true, answer);
    } catch (e) {
      answer(e);
    }
  });
  window.addEventListener("pagehide", keepTable);

  Module.onRuntimeInitialized = () => {
    for (const name of FS.readdir("/data")) {
      if (name === "." || name === "..") continue;
      const from = "/data/" + name, to = "/game/" + name;
      if (FS.isDir(FS.stat(from).mode)) continue;  // the quizzes' folder is quizzes.js's
      let there = null;
      try { there = FS.lstat(to); } catch (e) { there = null; }
      if (name === "scores") {
        if (!there) FS.writeFile(to, FS.readFile(from));
        continue;
      }
      if (there) FS.unlink(to);
      FS.symlink(from, to);
    }
    notice.textContent = audio ? "" : touchScreen ? "Tap for sound" : "Click or press a key for sound";
    hint.textContent = playingHint;
    loading.started();
    layOut();
    canvas.focus();
  };
})();
