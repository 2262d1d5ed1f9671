// The page around the game's module: log lines to the console by their level, the loading line,
// timings of the first frames, the offline worker, and (with ?bridge in the address) the
// automation bridge for tests: quillmart.bridge('{"cmd":"board"}') returns the answer line.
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

  function logLine(text) {
    // The engine writes "[info] ...", "[warning] ...", "[error] ..."; keep their weight in the console.
    if (text.indexOf('[error]') === 0) console.error(text);
    else if (text.indexOf('[warning]') === 0) console.warn(text);
    else console.log(text);
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: logLine,
    printErr: logLine,
    onGameFrame: function (n) {
      quillmart.frames = n;
      if (n === 1) {
        quillmart.firstFrameMs = performance.now();
        var loading = document.getElementById('loading');
        if (loading) loading.remove();
      }
    },
    onAbort: function (what) {
      var el = document.getElementById('notice');
      el.textContent = 'The game stopped: ' + what + '. Reload the page to play again.';
      el.hidden = false;
    },
  };

  if (params.has('bridge')) {
    // A test interface: only on request, never in the address a player is given.
    quillmart.bridge = function (line) {
      return Module.ccall('qm_bridge', 'string', ['string'], [String(line)]);
    };
  }

  // Starts without a network once loaded. Served from 127.0.0.1 or https only (browsers' rule).
  if ('serviceWorker' in navigator && !params.has('nosw')) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.log('offline worker not registered: ' + e);
      });
    });
  }
  quillmart.pageStartMs = started;
})();
