// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the page, in the page's JavaScript: every
// function platform/web/page_contract.h declares under "What the program
// asks of the page", and the kinds (pageKinds) the page's scripts pass to
// the program by name. Linked into tarnwick.js by emcc --js-library.
//
// The page's scripts (page.js, quizzes.js) give the program these on Module,
// each optional: onSay(text), onGameUnderWay(running),
// onLettersWanted(wanted), textModeWaiting(waiting), onPicture(),
// onDisplay(open), lookAtPads(), resumeSound(), onSpeak(words, language),
// isSpeaking(), onStopSpeaking(), and the canvas. What this
// file keeps there in turn: wakeGame (while the game sleeps), speakerLog
// (every tone change, [moment in ms, hertz]), pictureDelayMs, pageKinds.

mergeInto(LibraryManager.library, {
  // The same names and numbers as page_contract.h's kinds.
  $pageKinds: {
    keyUse: {unused: 0, taken: 1, fullScreen: 2},
    pointer: {moved: 0, entered: 1, left: 2, pressed: 3},
    button: {left: 0, right: 1},
    touch: {tap: 1, twoFingerTap: 2, swipe: 3},
  },
  $pageKinds__postset: 'Module["pageKinds"] = pageKinds;',

  page_now_ms__deps: ["$pageKinds"],
  page_now_ms: function () {
    return performance.now();
  },

  // The game sleeps until the time is up or the page wakes it (a key, a
  // click). With 0 it only lets the page handle what is already waiting: a
  // message to itself comes back at once, where a timer would wait for the
  // browser's smallest delay (4 ms once timers are nested). The game's end
  // (exit) is thrown through the waking as ExitStatus, which is no error of
  // the page's.
  page_sleep__deps: ["$Asyncify"],
  page_sleep: function (ms) {
    Asyncify.handleSleep((wakeUp) => {
      let timer = 0, woken = false;
      const resume = () => {
        try {
          wakeUp();
        } catch (e) {
          if (!(e instanceof ExitStatus)) throw e;
        }
      };
      // Called from the page's handlers too, in the middle of a call into
      // the program: the game goes on only once that call has returned.
      const wake = () => {
        if (woken) return;
        woken = true;
        if (timer) clearTimeout(timer);
        Module.wakeGame = null;
        Module.turnWake = null;
        queueMicrotask(resume);
      };
      Module.wakeGame = wake;
      if (ms > 0) {
        timer = setTimeout(wake, ms);
      } else {
        if (!Module.turnChannel) {
          Module.turnChannel = new MessageChannel();
          Module.turnChannel.port1.onmessage = () => { if (Module.turnWake) Module.turnWake(); };
        }
        Module.turnWake = wake;
        Module.turnChannel.port2.postMessage(0);
      }
    });
  },

  page_wake_game: function () {
    if (Module.wakeGame) Module.wakeGame();
  },

  // The view of the program's memory is made again when that memory has grown.
  page_put_canvas: function (pixels, x, y, w, h) {
    const canvas = Module.canvas;
    if (!canvas) return;
    if (!Module.screenImage || Module.screenImage.data.buffer !== HEAPU8.buffer) {
      Module.screenImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4), 640, 480);
    }
    if (!Module.canvasContext) Module.canvasContext = canvas.getContext("2d", {alpha: false});
    Module.canvasContext.putImageData(Module.screenImage, 0, 0, x, y, w, h);
    if (Module.onPicture) Module.onPicture();
  },

  page_display_shown: function (open) {
    if (Module.onDisplay) Module.onDisplay(open !== 0);
  },

  page_note_picture_delay: function (ms) {
    Module.pictureDelayMs = ms;
  },

  page_note_tone: function (moment_ms, frequency) {
    const log = Module.speakerLog || (Module.speakerLog = []);
    log.push([moment_ms, frequency]);
    if (log.length > 20000) log.splice(0, log.length - 10000);
    if (frequency && Module.resumeSound) Module.resumeSound();
  },

  page_look_at_pads: function () {
    if (Module.lookAtPads) Module.lookAtPads();
  },

  page_say: function (words) {
    if (Module.onSay) Module.onSay(UTF8ToString(words));
  },

  page_speak: function (words, language) {
    if (Module.onSpeak) Module.onSpeak(UTF8ToString(words), UTF8ToString(language));
  },

  page_speaking: function () {
    return Module.isSpeaking && Module.isSpeaking() ? 1 : 0;
  },

  page_stop_speaking: function () {
    if (Module.onStopSpeaking) Module.onStopSpeaking();
  },

  page_game_under_way: function (running) {
    if (Module.onGameUnderWay) Module.onGameUnderWay(running !== 0);
  },

  page_letters_wanted: function (wanted) {
    if (Module.onLettersWanted) Module.onLettersWanted(wanted !== 0);
  },

  page_text_mode_waiting: function (waiting) {
    if (Module.textModeWaiting) Module.textModeWaiting(waiting !== 0);
  },
});
