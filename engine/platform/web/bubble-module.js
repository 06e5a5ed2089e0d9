// What the module adds for its page (see hosts/web/README-build.md). The record's folder: an
// IndexedDB-backed file system (IDBFS), loaded before the game is created and written back
// after every committed save.
(function () {
  var folder = null;
  var syncing = false;
  var again = false;
  var waiters = [];
  var lastOk = true;

  function report(ok, reason) {
    lastOk = ok;
    var text = reason || "";
    var bytes = lengthBytesUTF8(text) + 1;
    var at = _malloc(bytes);
    stringToUTF8(text, at, bytes);
    _bubble_web_storage_state(ok ? 1 : 0, at);
    _free(at);
  }

  function settle() {
    var done = waiters;
    waiters = [];
    done.forEach(function (resolve) { resolve(lastOk); });
  }

  // Resolves true when the folder is mounted and loaded; false (and the game's "progress
  // cannot be saved" notice) when the browser keeps nothing for the page.
  Module["bubbleMountRecord"] = function (path) {
    return new Promise(function (resolve) {
      function refused(reason) {
        report(false, reason);
        resolve(false);
      }
      try {
        FS.mkdirTree(path);
      } catch (e) {
        return refused("the record's folder cannot be made");
      }
      if (typeof indexedDB === "undefined" || !indexedDB) return refused("this browser keeps no storage for the page");
      try {
        FS.mount(IDBFS, {}, path);
      } catch (e) {
        return refused("the browser's storage cannot be opened");
      }
      FS.syncfs(true, function (err) {
        if (err) return refused("the browser's storage cannot be read");
        folder = path;
        report(true, "");
        resolve(true);
      });
    });
  };

  // The game committed a save: copy the folder to IndexedDB (one copy at a time; a commit
  // during a copy starts one more after it).
  Module["bubbleRecordCommitted"] = function () {
    if (!folder) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      report(!err, err ? "the browser refused to store the record" : "");
      if (again) {
        again = false;
        Module["bubbleRecordCommitted"]();
      } else {
        settle();
      }
    });
  };

  // Resolves (true = stored) once no copy is running: everything committed so far is kept.
  Module["bubbleRecordSettled"] = function () {
    return new Promise(function (resolve) {
      if (!syncing) return resolve(lastOk);
      waiters.push(resolve);
    });
  };
})();

// Where the interface's struct fields sit in the module's memory (wasm32; checked against the
// header by tools/web/WebLayout.cpp). Callback entries are table indices from addFunction.
Module["bubbleLayout"] = {
  settings: { size: 68, assets_dir: 0, writable_dir: 4, language: 8, device_kind: 12, width: 16, height: 20,
    density: 24, audio_sample_rate: 28, audio_channels: 32, config_url: 36, sandbox_store: 40,
    builtin_services: 44, callbacks: 48, start_level: 52, pixel_order: 56, start_scene: 60, levels_dir: 64 },
  callbacks: { size: 76, user: 0, purchase_item: 4, app_version: 8, show_comment_dialog: 12,
    show_share_dialog: 16, simple_share: 20, show_toast: 24, open_web_url: 28, show_web_dialog: 32,
    view_app_in_store: 36, show_exit_view: 40, is_show_store: 44, is_support_wx: 48,
    share_app_link_to_wx: 52, load_interstitial: 56, show_interstitial: 60, channel_id: 64, quit: 68,
    offer_file: 72 },
  frameInfo: { size: 12 + 16 * 16, frames_run: 0, changed: 4, rect_count: 8, rects: 12, rect_size: 16 },
};
