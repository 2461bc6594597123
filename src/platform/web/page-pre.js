// Runs in the game's page before the wasm starts (linked with --pre-js). It keeps the stored
// state in the browser's IndexedDB: the data folder is loaded from there before main() runs, and
// every finished write (a file renamed over its old self, as the atomic writes end) is copied back
// soon after, so a closed tab loses at most the save that was being copied.
var WL_DATA_DIR = '/home/web_user/.local/share/woolly-lanes';

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var parts = WL_DATA_DIR.split('/').filter(Boolean);
  for (var i = 1; i <= parts.length; ++i) {
    var path = '/' + parts.slice(0, i).join('/');
    try { FS.mkdir(path); } catch (e) { /* exists */ }
  }
  FS.mount(IDBFS, {}, WL_DATA_DIR);
  addRunDependency('wl-stored-state');
  FS.syncfs(true, function (error) {
    if (error) console.error('stored state could not be loaded from IndexedDB:', error);
    removeRunDependency('wl-stored-state');
  });

  // Copies are coalesced: at most one runs, and one more follows when writes came meanwhile.
  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      if (error) console.error('stored state could not be written to IndexedDB:', error);
      syncing = false;
      if (again) { again = false; persist(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (String(to).indexOf(WL_DATA_DIR + '/') === 0) persist();
    return result;
  };
  Module['wlPersist'] = persist;
});
