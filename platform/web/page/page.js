// The page around the game: the canvas and its scaling, the keys, the
// pointer and touches, the gamepads, the sound, the text panel, the game directory with the
// high-score table kept in the browser, and starting afresh. Built into
// tarnwick.js ahead of the program (emcc --pre-js), so that it sees the
// program's file system.
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const panel = document.getElementById("panel");
  const notice = document.getElementById("notice");
  const fullButton = document.getElementById("full");
  const againButton = document.getElementById("again");

  Module.canvas = canvas;
  Module.speakerLog = [];
  Module.pictures = 0;      // pictures put on the canvas (the benchmark counts them)
  Module.tableSyncs = 0;    // times the table reached the browser's storage
  Module.ended = null;      // the exit code once the program has ended
  Module.audioFrames = 0;   // samples given to Web Audio, and the loudest of them
  Module.audioPeak = 0;
  window.tarnwick = Module;

  // ---- The canvas, in whole steps of the device's pixels where they fit ----
  function layOut() {
    const ratio = window.devicePixelRatio || 1;
    const w = stage.clientWidth * ratio, h = stage.clientHeight * ratio;
    let scale = Math.floor(Math.min(w / 640, h / 480));
    if (scale < 1) scale = Math.min(w / 640, h / 480);  // too small: shrunk to fit, shape kept
    canvas.style.width = Math.max(1, Math.floor(640 * scale)) / ratio + "px";
    canvas.style.height = Math.max(1, Math.floor(480 * scale)) / ratio + "px";
  }
  window.addEventListener("resize", layOut);
  document.addEventListener("fullscreenchange", layOut);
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

  Module.onPicture = () => { Module.pictures++; };
  Module.onDisplay = (open) => {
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
    write("The game stopped: " + what);
    Module.onExit(-1);
  };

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
    if (e.target === againButton || e.target === fullButton) return;
    if ((e.ctrlKey || e.metaKey) && e.code !== "F11") return;  // the browser's own shortcuts
    const altGr = e.getModifierState && e.getModifierState("AltGraph");
    const alt = e.altKey && !altGr;
    const numLock = e.getModifierState ? e.getModifierState("NumLock") : false;
    const used = withString(e.code, (code) => withString(keyText(e), (text) =>
      Module._web_key_down(code, text, alt ? 1 : 0, numLock ? 1 : 0, e.repeat ? 1 : 0)));
    if (used === 2) {
      e.preventDefault();
      if (!e.repeat) toggleFullScreen();
    } else if (used) {
      e.preventDefault();  // no scrolling on arrows or space, no leaving on Backspace
    }
  });

  // ---- Mouse ----
  function screenPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * 640 / r.width), Math.floor((e.clientY - r.top) * 480 / r.height)];
  }
  function pointer(kind, e, button) {
    if (!Module.calledRun || Module.ended !== null) return;
    const [x, y] = screenPoint(e);
    Module._web_pointer(kind, x, y, button || 0);
  }
  canvas.addEventListener("mousemove", (e) => pointer(0, e));
  canvas.addEventListener("mouseenter", (e) => pointer(1, e));
  canvas.addEventListener("mouseleave", (e) => pointer(2, e));
  canvas.addEventListener("mousedown", (e) => {
    startSound();
    canvas.focus();
    if (e.button === 0) pointer(3, e, 0);
    if (e.button === 2) pointer(3, e, 1);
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
    if (g.moved < 12 && quick) Module._web_touch(g.fingers >= 2 ? 2 : 1, 0, 0);
    else if (g.fingers === 1 && g.moved >= 20 && e.timeStamp - g.time < 1000)
      Module._web_touch(3, Math.round(g.dx), Math.round(g.dy));
  }, {passive: false});
  canvas.addEventListener("touchcancel", () => { touch = null; });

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
  // a newer site brings its own questions, pictures and tunes.
  let tableKept = false, syncing = false, syncAgain = false;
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
  function inGame(path) { return typeof path === "string" && path.startsWith("/game/"); }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir("/game");
    FS.mount(IDBFS, {}, "/game");
    // Only the real files of the game directory are stored, not its links.
    const localSet = IDBFS.getLocalSet;
    IDBFS.getLocalSet = (mount, callback) => localSet(mount, (err, set) => {
      if (!err) for (const path of Object.keys(set.entries)) {
        try { if (FS.isLink(FS.lstat(path).mode)) delete set.entries[path]; } catch (e) { delete set.entries[path]; }
      }
      callback(err, set);
    });
    // A file written there, or renamed into place, goes to the storage at once.
    const rename = FS.rename, close = FS.close;
    FS.rename = function (from, to) { const r = rename.apply(this, arguments); if (inGame(to)) keepTable(); return r; };
    FS.close = function (stream) {
      const written = stream && (stream.flags & 3) !== 0 && inGame(stream.path);
      const r = close.apply(this, arguments);
      if (written) keepTable();
      return r;
    };
    addRunDependency("tarnwick-table");
    FS.syncfs(true, (err) => {
      tableKept = !err;
      if (err) write("This browser keeps no files for this page: new high scores last until it is closed.");
      removeRunDependency("tarnwick-table");
    });
  });
  window.addEventListener("pagehide", keepTable);

  Module.onRuntimeInitialized = () => {
    for (const name of FS.readdir("/data")) {
      if (name === "." || name === "..") continue;
      const from = "/data/" + name, to = "/game/" + name;
      let there = null;
      try { there = FS.lstat(to); } catch (e) { there = null; }
      if (name === "scores") {
        if (!there) FS.writeFile(to, FS.readFile(from));
        continue;
      }
      if (there) FS.unlink(to);
      FS.symlink(from, to);
    }
    notice.textContent = audio ? "" : "Click or press a key for sound";
    canvas.focus();
  };
})();
