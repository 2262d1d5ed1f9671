#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>

#include "engine/platform/Log.h"
#include "engine/platform/web/BrowserWindow.h"

namespace qm {
namespace {

struct StorageState {
  std::string folder;
  std::function<void(bool, const std::string&)> ready;
  bool mounted = false;
  bool available = false;
  bool dirty = false;
  bool syncing = false;
  int completed = 0;
  bool warned = false;
};

StorageState& State() {
  static StorageState s;
  return s;
}

// Mounts the folder and loads it from IndexedDB (mount = 1), or copies it there (mount = 0); either
// way qm_storage_done(mount, ok, why) follows.
// clang-format off
EM_JS(void, qm_storage_run, (const char* folder, int mount), {
  var done = function(err) {
    var why = err ? String(err && err.message ? err.message : err) : '';
    var len = lengthBytesUTF8(why) + 1;
    var buf = _malloc(len);
    stringToUTF8(why, buf, len);
    _qm_storage_done(mount, err ? 0 : 1, buf);
    _free(buf);
  };
  try {
    if (mount) {
      var dir = UTF8ToString(folder);
      FS.mkdirTree(dir);
      if (typeof indexedDB === 'undefined' || !indexedDB)
        throw new Error('this browser gives the page no IndexedDB');
      FS.mount(IDBFS, {}, dir);
      // Ask the browser not to clear the save under storage pressure (granted silently or not).
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function(){});
    }
    FS.syncfs(!!mount, done);
  } catch (e) {
    done(e);
  }
});
// clang-format on

constexpr const char* kUnavailable =
    "This browser keeps no storage for this page (a private window?): you can play, but progress is "
    "lost when the page closes.";

void StartSync() {
  StorageState& s = State();
  if (!s.available || s.syncing || !s.dirty) return;
  s.dirty = false;
  s.syncing = true;
  qm_storage_run(s.folder.c_str(), 0);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void qm_storage_done(int mount, int ok, const char* why) {
  StorageState& s = State();
  if (mount) {
    s.mounted = true;
    s.available = ok != 0;
    if (!s.available) {
      Log::Warning("Storage: {} unavailable ({}); playing without keeping progress", s.folder, why);
      BrowserWindow::ShowNotice(kUnavailable);
      s.warned = true;
    } else {
      Log::Info("Storage: {} loaded from IndexedDB", s.folder);
    }
    if (auto ready = std::move(s.ready)) ready(s.available, why);
    return;
  }
  s.syncing = false;
  if (!ok) {
    // Quota gone or the database closed: keep playing, keep the files in memory, say so once.
    s.available = false;
    Log::Error("Storage: writing {} to IndexedDB failed: {}", s.folder, why);
    if (!s.warned) BrowserWindow::ShowNotice(kUnavailable);
    s.warned = true;
    return;
  }
  ++s.completed;
  StartSync();  // changes made while this copy ran
}

}  // extern "C"

void WebStorage::Mount(const std::string& folder, std::function<void(bool, const std::string&)> ready) {
  StorageState& s = State();
  s.folder = folder;
  s.ready = std::move(ready);
  qm_storage_run(folder.c_str(), 1);
}

void WebStorage::NoteWrite() { State().dirty = true; }
void WebStorage::Pump() { StartSync(); }
void WebStorage::Flush() { StartSync(); }
bool WebStorage::available() { return State().available; }
int WebStorage::completedSyncs() { return State().completed; }
bool WebStorage::upToDate() {
  const StorageState& s = State();
  return s.available && !s.dirty && !s.syncing;
}

}  // namespace qm
