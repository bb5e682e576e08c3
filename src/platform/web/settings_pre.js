// Before main: the settings folder (~/.config, under emscripten's HOME) lives in IndexedDB, read
// in before the game starts. SettingsStore writes its file whole (temporary, then rename) and
// then asks for Module.sgSaveSettings, which stores the changed files in one IndexedDB
// transaction: a page closed half-way keeps the old file or the new one, never a mix. Without
// IndexedDB (private mode, storage blocked) Module.sgStorage says why and the settings stay in
// memory; SettingsStore warns once.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/home/web_user/.config';
  var done = false;
  var finish = function (error) {
    if (done) return;
    done = true;
    Module.sgStorage = error ? String(error) : 'ok';
    removeRunDependency('sg-settings');
  };
  addRunDependency('sg-settings');
  // Emscripten's IndexedDB folder aborts the page when there is none, so look first.
  var idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
  if (!idb) {
    finish('no IndexedDB');
    return;
  }
  try {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function (err) { finish(err ? (err.message || err) : null); });
  } catch (e) {
    finish(e.message || e);
  }
  // Some private modes neither open the database nor fail: do not hold the game for them.
  setTimeout(function () { finish('IndexedDB did not answer'); }, 4000);
});

Module.sgSaveSettings = (function () {
  var busy = false, again = false;
  return function save() {
    if (Module.sgStorage !== 'ok') return;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) Module.ccall('sg_web_warn', null, ['string'], ['settings: the browser did not store them: ' + (err.message || err)]);
      if (again) { again = false; save(); }
    });
  };
})();
