#include "engine/platform/Folders.h"

#include <cstdlib>

namespace qm {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

std::string DefaultPersistent() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return Folders::Join(xdg, "quillmart");
  return Folders::Join(Folders::Join(EnvOr("HOME", "."), ".local/share"), "quillmart");
}

std::string DefaultTemporaryCache() { return Folders::Join(EnvOr("TMPDIR", "/tmp"), "quillmart-cache"); }

// The app sets the real assets folder at start; this only serves a run from the source tree.
constexpr const char* kDefaultData = "assets";

struct FolderState {
  std::string persistent = DefaultPersistent();
  std::string data = kDefaultData;
  std::string cache = DefaultTemporaryCache();
};

FolderState& State() {
  static FolderState s;
  return s;
}

}  // namespace

const std::string& Folders::Persistent() { return State().persistent; }
void Folders::SetPersistent(std::string path) { State().persistent = std::move(path); }
const std::string& Folders::Data() { return State().data; }
void Folders::SetData(std::string path) { State().data = std::move(path); }
const std::string& Folders::TemporaryCache() { return State().cache; }
void Folders::SetTemporaryCache(std::string path) { State().cache = std::move(path); }

std::string Folders::Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (name.empty()) return dir;
  bool dirSep = dir.back() == '/';
  bool nameSep = name.front() == '/';
  if (dirSep && nameSep) return dir + name.substr(1);
  if (dirSep || nameSep) return dir + name;
  return dir + "/" + name;
}

std::string Folders::UserCache(const std::string& appName) {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg) return Join(xdg, appName);
  return Join(Join(EnvOr("HOME", "."), ".cache"), appName);
}

void Folders::Reset() { State() = FolderState{}; }

}  // namespace qm
