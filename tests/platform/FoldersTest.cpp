/*
 * Checks where the data and cache folders end up for given environment variables and app name, and
 * how paths are joined. The folder settings and the environment belong to the whole process, so
 * the tests put back what they change. A new environment value is followed by a reset before the
 * folders are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Folders.h"

using namespace qm;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : _name(name) {
    // The old value is copied into a string before the change, since setenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    // A null value removes the variable for the test, which is different from setting it to empty.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~EnvVar() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
    // Several of these in one block are undone in reverse order, and the last reset runs with all
    // of them restored.
    Folders::Reset();
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST(Folders, DefaultsFollowTheEnvironmentAndTheAppsName) {
  const std::string before = Folders::AppName();
  Folders::SetAppName("quillmart");
  {
    EnvVar xdg("XDG_DATA_HOME", "/srv/xdg");
    EnvVar tmp("TMPDIR", "/scratch");
    Folders::Reset();
    EXPECT_EQ(Folders::Persistent(), "/srv/xdg/quillmart");
    EXPECT_EQ(Folders::TemporaryCache(), "/scratch/quillmart-cache");
  }
  {
    // With neither variable set, the data folder falls back to a path under HOME and the cache to
    // /tmp.
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", "/home/player");
    EnvVar tmp("TMPDIR", nullptr);
    Folders::Reset();
    EXPECT_EQ(Folders::Persistent(), "/home/player/.local/share/quillmart");
    EXPECT_EQ(Folders::TemporaryCache(), "/tmp/quillmart-cache");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "/srv/xdg");
    Folders::SetPersistent("/elsewhere");
    Folders::SetAppName("other");
    EXPECT_EQ(Folders::Persistent(), "/srv/xdg/other");  // the name resets the folders to its defaults
    Folders::SetAppName("../x");                         // refused: it would leave the data folder
    // An empty name is refused like the one before it, so "other" stays.
    Folders::SetAppName("");
    EXPECT_EQ(Folders::AppName(), "other");
  }
  Folders::SetAppName(before);
}

TEST(Folders, SettableAndJoin) {
  Folders::SetPersistent("/x/y");
  Folders::SetData("/assets");
  Folders::SetTemporaryCache("/c");
  EXPECT_EQ(Folders::Persistent(), "/x/y");
  EXPECT_EQ(Folders::Data(), "/assets");
  EXPECT_EQ(Folders::TemporaryCache(), "/c");
  Folders::Reset();
  EXPECT_EQ(Folders::Join("/data", "builder.json"), "/data/builder.json");
  EXPECT_EQ(Folders::Join("/data/", "/builder.json"), "/data/builder.json");
  EXPECT_EQ(Folders::Join("/data", "/builder.json"), "/data/builder.json");
  // An empty folder adds no slash, which would turn the relative name into a path from the root.
  EXPECT_EQ(Folders::Join("", "f"), "f");
}
