// The record's folder in the browser: an IndexedDB-backed file system (IDBFS), loaded before
// the game is created and written back after every committed save. See hosts/web/README-build.md.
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
