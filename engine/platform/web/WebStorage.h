#pragma once
// The persistent folder in the browser: a folder of the in-memory file system mirrored into the
// page's IndexedDB (IDBFS). Files are written there as anywhere else (the same atomic replace); each
// replace marks the folder changed and the next frame copies it to IndexedDB, one copy at a time.
// When the browser gives no storage (private windows of some browsers, storage blocked), the folder
// still works in memory for this visit and the page says that progress will not be kept.
#include <functional>
#include <string>

namespace qm {

class WebStorage {
 public:
  // Mounts the folder and loads what IndexedDB holds for it; `ready` runs once that is done or has
  // failed (with the reason), always before any frame of the game.
  static void Mount(const std::string& folder,
                    std::function<void(bool stored, const std::string& why)> ready);
  // A file in the folder was replaced (AtomicFile calls this).
  static void NoteWrite();
  // Starts copying to IndexedDB when something changed and no copy is under way (every frame).
  static void Pump();
  // Copies now, without waiting for the next frame (the page is being hidden or closed).
  static void Flush();
  // Storage works (false after a failed mount or a failed copy).
  static bool available();
  // Copies finished since the start.
  static int completedSyncs();
  // IndexedDB holds every change made so far (none waiting, none being copied).
  static bool upToDate();
};

}  // namespace qm
