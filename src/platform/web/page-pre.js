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

  // Copies are coalesced: at most one runs (IndexedDB fails a copy started beside another), and
  // one more follows when writes came meanwhile. `done`, when given, runs after a copy that
  // started after the call, so it sees every write made before it.
  // A copy that fails is tried again at once, a few times: the game keeps writing while a copy
  // runs, and a file it renamed away in the meantime (a finished atomic write) fails that copy.
  var syncing = false, again = false, next = [], failures = 0;
  function persist(done) {
    if (typeof done === 'function') next.push(done);
    if (syncing) { again = true; return; }
    syncing = true;
    var callbacks = next;
    next = [];
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error && ++failures < 4) {
        next = callbacks.concat(next);
        persist();
        return;
      }
      if (error) console.error('stored state could not be written to IndexedDB:', error);
      failures = 0;
      callbacks.forEach(function (callback) { callback(error); });
      if (again || next.length) { again = false; persist(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var result = rename.apply(this, arguments);
    if (String(to).indexOf(WL_DATA_DIR + '/') === 0) persist();
    return result;
  };
  Module['wlPersist'] = persist;

  // For tests and bug reports: the replays the game keeps (finished matches, oldest first) and the
  // match being played as it stands now (named "playing.wlreplay"), each as { name, bytes } with
  // the file's bytes as base64url text. Runs between frames, so the match so far is whole.
  function base64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  Module['wlReplays'] = function () {
    var folder = WL_DATA_DIR + '/replays', names = [];
    try { names = FS.readdir(folder); } catch (e) { /* none kept yet */ }
    var out = names.filter(function (name) { return /\.wlreplay$/.test(name); }).sort().map(function (name) {
      return { name: name, bytes: base64Url(FS.readFile(folder + '/' + name)) };
    });
    var playing = Module.ccall('wl_page_read', 'number', ['string'], ['replay']);
    if (playing) {
      var text = UTF8ToString(playing);
      _free(playing);
      if (text) out.push({ name: 'playing.wlreplay', bytes: text });
    }
    return out;
  };
});
