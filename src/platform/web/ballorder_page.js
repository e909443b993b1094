// The game's calls into its page (an emscripten JS library, linked with --js-library).
mergeInto(LibraryManager.library, {
  // Counts presented frames and keeps, for window.ballorder, the latest intervals between them
  // and the time the game's own frame took (simulation and drawing calls, in ms).
  // SDL's audio calls these two, which emscripten leaves out unless something names them.
  ballorder_page_frame_presented__deps: ["$autoResumeAudioContext", "$dynCall"],
  ballorder_page_frame_presented: function (frameMs) {
    var page = window.ballorder;
    if (!page) return;
    var now = performance.now();
    page.gameMs.push(frameMs);
    if (page.gameMs.length > 600) page.gameMs.shift();
    if (page.frames === 0) page.firstFrameMs = now;
    else {
      page.frameMs.push(now - page.lastFrameAt);
      if (page.frameMs.length > 600) page.frameMs.shift();
    }
    page.lastFrameAt = now;
    page.frames += 1;
  },

  // Copies the files under /libsdl (the store) into IndexedDB. A write that comes while a copy is
  // under way is followed by one more copy, so the last write always reaches IndexedDB.
  ballorder_page_persist: function () {
    var state = Module.ballorderPersist || (Module.ballorderPersist = { running: false, again: false, done: 0 });
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    FS.syncfs(false, function finished(error) {
      if (error) console.error("ballorder: the store could not be copied into IndexedDB: " + error);
      state.done += 1;
      if (state.again) {
        state.again = false;
        FS.syncfs(false, finished);
        return;
      }
      state.running = false;
    });
  },

  // 1 when the browser took the request.
  ballorder_page_vibrate: function (milliseconds) {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
    return navigator.vibrate(milliseconds) ? 1 : 0;
  },

  // Replaces the canvas with one sentence.
  ballorder_page_fail: function (text) {
    var sentence = UTF8ToString(text);
    if (window.ballorder && window.ballorder.fail) window.ballorder.fail(sentence);
    else console.error(sentence);
  },
});
