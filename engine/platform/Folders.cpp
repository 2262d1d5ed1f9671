/*
 * Works out default folders from the environment and keeps the current choices in one process-wide
 * state that the getters and setters share. That state is built on first use, from the app name
 * and environment of that moment, and Reset builds it afresh. The getters return references into
 * it, so a later setter or Reset changes what a held reference reads.
 */
#include "engine/platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

namespace qm {
namespace {

// A variable set to an empty string counts as unset, so an empty TMPDIR still gives /tmp.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

std::string& Name() {
  static std::string name = "app";
  return name;
}

std::string DefaultPersistent() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return Folders::Join(xdg, Name());
  return Folders::Join(Folders::Join(EnvOr("HOME", "."), ".local/share"), Name());
}

std::string DefaultTemporaryCache() { return Folders::Join(EnvOr("TMPDIR", "/tmp"), Name() + "-cache"); }

// The working folder until the app sets its data folder.
constexpr const char* kDefaultData = ".";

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

const std::string& Folders::AppName() { return Name(); }
void Folders::SetAppName(std::string name) {
  // A name with a separator would put the folders somewhere else entirely.
  if (name.empty() || name.find('/') != std::string::npos) return;
  // The name has to be stored before Reset, which reads it while building the defaults.
  Name() = std::move(name);
  Reset();
}

const std::string& Folders::Persistent() { return State().persistent; }
void Folders::SetPersistent(std::string path) { State().persistent = std::move(path); }
const std::string& Folders::Data() { return State().data; }
void Folders::SetData(std::string path) { State().data = std::move(path); }
const std::string& Folders::TemporaryCache() { return State().cache; }
void Folders::SetTemporaryCache(std::string path) { State().cache = std::move(path); }

// An absolute name still lands under dir: "/a/" and "/b" give "/a/b". When one part is empty the
// other comes back unchanged.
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

std::string Folders::ProgramFolder() {
  std::error_code ec;
  // With the error_code overload a failed read lands in ec instead of throwing.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.is_absolute()) return {};
  return exe.parent_path().string();
}

void Folders::Reset() { State() = FolderState{}; }

}  // namespace qm
