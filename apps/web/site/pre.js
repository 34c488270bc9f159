// The page side of the browser client, run before the game's main. It mounts the IndexedDB data
// folder and loads it, fetches remote-config.json (started at once, so it overlaps the wasm
// download), syncs the data folder back when the game asks and when the page is hidden, and
// offers the automation hooks as window.presswork.

// The start's steps as marks on the performance timeline (bench/web/start-timing.mjs reads them).
function pressworkMark(step) {
  if (self.performance && performance.mark) performance.mark('presswork:' + step);
}
pressworkMark('js');

var PRESSWORK_DATA_FOLDER = '/presswork';
var PRESSWORK_REMOTE_CONFIG = '/remote-config.json';

var pressworkRemoteConfig = fetch('remote-config.json', { cache: 'no-cache' })
  .then(function (response) {
    pressworkMark('remote-config');
    if (response.ok) return response.text();
    console.log('presswork: remote-config.json: HTTP ' + response.status + '; remote values keep their defaults');
    return null;
  })
  .catch(function (e) {
    console.log('presswork: remote-config.json could not be fetched (' + e + '); remote values keep their defaults');
    return null;
  });

// Copies the data folder to IndexedDB. Requests coalesce: every request made before a copy
// starts is served by it, and requests made while a copy runs get one more copy after it.
Module.pressworkStorage = {
  syncs: 0,
  failures: 0,
  pending: false,
  running: false,
  timer: null,
  requestSync: function () {
    var s = Module.pressworkStorage;
    s.pending = true;
    if (!s.running && s.timer === null) s.timer = setTimeout(s.run, 0);
  },
  // The page is going away: the usual copy first reads what IndexedDB holds, over several turns
  // of the event loop that an unloading page no longer gets, so this one writes every file of the
  // folder in one transaction made now. Files removed since the last copy stay in IndexedDB
  // until the next ordinary copy.
  writeNow: function () {
    var s = Module.pressworkStorage;
    if (s.timer !== null) { clearTimeout(s.timer); s.timer = null; }
    var mount = FS.lookupPath(PRESSWORK_DATA_FOLDER).node.mount;
    var db = IDBFS.dbs[mount.mountpoint];
    if (!db) { s.pending = true; s.run(); return; }
    s.pending = false;
    IDBFS.getLocalSet(mount, function (err, local) {
      if (err) { s.failures++; console.warn('presswork: saving to IndexedDB failed: ' + err); return; }
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      Object.keys(local.entries).sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (e, entry) { if (!e) store.put(entry, path); });
      });
      // Committed now rather than when the event loop next comes round.
      if (transaction.commit) transaction.commit();
      transaction.oncomplete = function () { s.syncs++; };
      transaction.onerror = function (e) { s.failures++; console.warn('presswork: saving to IndexedDB failed: ' + e); };
    });
  },
  run: function () {
    var s = Module.pressworkStorage;
    s.timer = null;
    if (s.running || !s.pending) return;
    s.pending = false;
    s.running = true;
    FS.syncfs(false, function (e) {
      s.running = false;
      if (e) { s.failures++; console.warn('presswork: saving to IndexedDB failed: ' + e); }
      else s.syncs++;
      if (s.pending && s.timer === null) s.timer = setTimeout(s.run, 0);
    });
  },
};

// The saved game is read from IndexedDB as soon as the page's script has run, while the wasm is
// still being fetched and compiled, rather than after it (where the runtime's own preRun would
// start it). The game's main waits on it either way.
var pressworkSavesStarted = false;
function pressworkReadSaves() {
  if (pressworkSavesStarted) return;
  pressworkSavesStarted = true;
  FS.mkdir(PRESSWORK_DATA_FOLDER);
  FS.mount(IDBFS, {}, PRESSWORK_DATA_FOLDER);
  addRunDependency('presswork-saves');
  FS.syncfs(true, function (e) {
    // The game then starts as on a first run, with the reason on the console.
    if (e) console.warn('presswork: the saved game could not be read from IndexedDB: ' + e);
    pressworkMark('saves-read');
    removeRunDependency('presswork-saves');
  });
}

// The canvas gets its drawing-buffer size and its WebGL2 context in the same early turn: making
// a context, and resizing one, each cost tens of milliseconds (more on a software GL), which
// overlap the wasm's compile here. The game's own request (WebClient::Start, the same
// attributes) then gets this context, already at the size the game would give it.
function pressworkPrepareCanvas() {
  var canvas = Module.canvas;
  if (!canvas || canvas.pressworkPrepared) return;
  canvas.pressworkPrepared = true;
  var box = canvas.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(Math.max(box.width, 1) * ratio));
  canvas.height = Math.max(1, Math.round(Math.max(box.height, 1) * ratio));
  canvas.getContext('webgl2', {
    alpha: true, depth: true, stencil: false, antialias: true, premultipliedAlpha: true,
    preserveDrawingBuffer: false, powerPreference: 'default', failIfMajorPerformanceCaveat: false,
  });
}

setTimeout(function () {
  pressworkReadSaves();
  pressworkPrepareCanvas();
}, 0);

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  pressworkMark('wasm-ready');
  pressworkReadSaves();
  addRunDependency('presswork-remote-config');
  pressworkRemoteConfig.then(function (text) {
    if (text !== null) FS.writeFile(PRESSWORK_REMOTE_CONFIG, text);
    removeRunDependency('presswork-remote-config');
  });
});

Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  var status = document.getElementById('status');
  if (status) status.remove();
  window.presswork.ready = true;
});

window.presswork = {
  ready: false,
  // The automation state as JSON text (the driver's `state` reply).
  state: function () { return UTF8ToString(Module._presswork_state()); },
  // {ok, x, y}: where a finger touches the object, in CSS pixels from the canvas's top-left.
  pointOf: function (path) { return JSON.parse(ccall('presswork_point_of', 'string', ['string'], [path])); },
  // {ok, ...}: a test's short cut, "clock <seconds>" or "debug balance <currency> <amount>".
  command: function (line) { return JSON.parse(ccall('presswork_command', 'string', ['string'], [line])); },
  // The analytics records kept in the page, oldest first: {t, id, event, params, session_count}.
  analytics: function () { return window.presswork.ready ? JSON.parse(UTF8ToString(Module._presswork_analytics())) : []; },
  // Milliseconds since navigation start at the first frame the level was interactive; -1 before.
  firstInteractiveMs: function () { return window.presswork.ready ? Module._presswork_first_interactive_ms() : -1; },
  // Milliseconds since navigation start at the first frame a tap would be taken (the consent
  // window's Agree button on a first visit, else the level); -1 before.
  firstInputMs: function () { return window.presswork.ready ? Module._presswork_first_input_ms() : -1; },
  // The frames drawn until the level took input, as [start ms, length ms].
  startFrames: function () { return Module.pressworkStartFrames || []; },
  storage: Module.pressworkStorage,
};
Object.defineProperty(window, 'framesDrawn', {
  get: function () { return window.presswork.ready ? Module._presswork_frames_drawn() : 0; },
});

window.addEventListener('pagehide', function () {
  if (!window.presswork.ready) return;
  Module._presswork_page_hide();
  Module.pressworkStorage.writeNow();
});
window.addEventListener('pageshow', function (e) {
  if (e.persisted && window.presswork.ready) Module._presswork_page_show();
});
