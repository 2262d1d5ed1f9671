// The page around the game's module: log lines to the console by their level, the loading line with
// the bytes received, a plain notice when the game cannot load, timings of the first frames, the
// offline worker, and (with ?bridge in the address) the automation bridge for tests:
// quillmart.bridge('{"cmd":"board"}') returns the answer line.
'use strict';
(function () {
  var started = performance.now();
  var params = new URLSearchParams(location.search);
  var quillmart = {
    firstFrameMs: null,  // since navigation start
    frames: 0,
    letterbox: function () {
      return Module.ccall ? JSON.parse(Module.ccall('qm_letterbox', 'string', [], [])) : null;
    },
  };
  window.quillmart = quillmart;
  var RELOAD = 'Reload the page to try again; if it keeps happening, open it in another browser.';

  function logLine(text) {
    // The engine writes "[info] ...", "[warning] ...", "[error] ..."; keep their weight in the console.
    if (text.indexOf('[error]') === 0) console.error(text);
    else if (text.indexOf('[warning]') === 0) console.warn(text);
    else console.log(text);
  }

  function loadingGone() {
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
  }

  function notice(text) {
    var el = document.getElementById('notice');
    el.textContent = text;
    el.hidden = false;
  }

  // The first failure is the one the player is told about; what follows from it is only logged.
  var failed = false;
  function fail(text, detail) {
    if (detail) console.log('quillmart: ' + detail);
    if (failed) return;
    failed = true;
    loadingGone();
    notice(text);
  }

  // Bytes of the module and the data received so far, on the loading line (a slow network shows
  // them moving).
  var received = { module: 0, data: 0 };
  function showProgress() {
    var loading = document.getElementById('loading');
    if (!loading || failed) return;
    var mb = function (n) { return (n / 1e6).toFixed(1) + ' MB'; };
    loading.textContent = 'Loading… game ' + mb(received.module) + ' · data ' + mb(received.data);
  }

  // The module, streamed and compiled as it arrives, its bytes counted on a copy of the stream.
  function instantiateWasm(imports, done) {
    fetch('quillmart.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('quillmart.wasm: ' + response.status + ' ' + response.statusText);
      if (response.body && response.body.getReader) {
        var reader = response.clone().body.getReader();
        var pump = function () {
          return reader.read().then(function (r) {
            if (r.done) return;
            received.module += r.value.byteLength;
            showProgress();
            return pump();
          });
        };
        pump().catch(function () {});
      }
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
      return response.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      done(result.instance, result.module);
    }, function (e) {
      fail('The game could not be downloaded or started. ' + RELOAD, 'module: ' + e);
    });
    return {};
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: logLine,
    printErr: logLine,
    instantiateWasm: instantiateWasm,
    // The data package's loader reports "Downloading data... (received/total)".
    setStatus: function (text) {
      var m = /\((\d+)\//.exec(text || '');
      if (m) {
        received.data = Number(m[1]);
        showProgress();
      }
    },
    onGameFrame: function (n) {
      quillmart.frames = n;
      if (n === 1) {
        quillmart.firstFrameMs = performance.now();
        loadingGone();
        registerWorker();
      }
    },
    // The game itself found it cannot run here (no WebGL2): its reason, and what to do.
    onStartFailed: function (text) {
      fail(text);
    },
    onAbort: function (what) {
      if (quillmart.frames > 0) fail('The game stopped. Reload the page to play again.', 'abort: ' + what);
      else fail('The game could not start. ' + RELOAD, 'abort: ' + what);
    },
  };

  // The data package's loader throws from its download's callbacks; before the game runs, any
  // uncaught error means it will not start.
  window.addEventListener('error', function (e) {
    if (quillmart.frames > 0) return;
    var message = String(e.message || e.error || '');
    if (message.indexOf('quillmart.data') >= 0) {
      fail('The game\'s data did not download. Check the connection, then reload the page.', message);
    } else {
      fail('The game could not start. ' + RELOAD, message);
    }
    e.preventDefault();
  });

  if (params.has('bridge')) {
    // A test interface: only on request, never in the address a player is given. The module adds
    // Module.qmBridge only when asked (Module.wantsBridge).
    Module.wantsBridge = true;
    quillmart.bridge = function (line) {
      if (!Module.qmBridge) return '{"ok":false,"error":"the game has not started yet"}';
      return Module.qmBridge(String(line));
    };
  }

  // Starts without a network once loaded. Served from 127.0.0.1 or https only (browsers' rule).
  // Registered once the game runs: the worker's copies of the files then come from the browser's
  // cache (revalidated, not downloaded again), and its install stays off the way to the first frame.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || params.has('nosw')) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.log('offline worker not registered: ' + e);
    });
  }
  quillmart.pageStartMs = started;
})();
