#pragma once
// The three folders the app works in. Each is a settable static so the app can point them at the
// command line's choices and tests can point them at a scratch folder. The defaults are named after
// the app (SetAppName), so one engine serves several programs without their files mixing.
#include <string>

namespace qm {

class Folders {
 public:
  // The app's name in folder names ("app" until the app sets it). Setting it puts every folder
  // back to its default under the new name, so the app sets it first.
  static const std::string& AppName();
  static void SetAppName(std::string name);

  // Private writable folder for the save and other per-player files.
  // Default: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
  static const std::string& Persistent();
  static void SetPersistent(std::string path);

  // Read-only authored data (the folder the app was given; the working folder until then).
  static const std::string& Data();
  static void SetData(std::string path);

  // Scratch space that may be wiped between runs. Default: $TMPDIR/<app>-cache (TMPDIR = /tmp).
  static const std::string& TemporaryCache();
  static void SetTemporaryCache(std::string path);

  // The user's cache folder for an app: $XDG_CACHE_HOME/<appName>, else ~/.cache/<appName>. Files
  // there may be removed by the system at any time; it is not created here.
  static std::string UserCache(const std::string& appName);

  // The folder holding the running program's executable (symbolic links resolved), so an installed
  // program can find what was installed beside it; empty where the system does not say (the browser).
  static std::string ProgramFolder();

  // Joins a folder and a file name with the platform's separator (no doubled separator).
  static std::string Join(const std::string& dir, const std::string& name);

  // Back to the defaults read from the environment (tests that changed a folder use this); the
  // app's name stays.
  static void Reset();
};

}  // namespace qm
