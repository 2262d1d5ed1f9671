/*
 * Moves the save record between memory and one file on disk, going through GameDataSerializer for
 * the text and AtomicFile for the write. Load and Save are linked by one piece of state, _damaged:
 * Load sets it to the stamp of a file it could not fully use, and the next Save keeps that file
 * aside before replacing it. A save made without a Load before it has no stamp and so overwrites
 * whatever is there.
 */
#include "game/save/FileDataHandler.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/save/GameDataSerializer.h"

namespace qm {
namespace {

// The engine's UTC clock, so a clock set by a test or the bridge also names the copies.
DateTime UtcNow() { return DateTime::FromUnixMilliseconds(WallClock::Current().UtcNowMs()); }

}  // namespace

FileDataHandler::FileDataHandler(std::string fileDirectory, std::string fileName)
    : _fileDir(std::move(fileDirectory)), _fileName(std::move(fileName)) {}

std::string FileDataHandler::FullPath() const { return Folders::Join(_fileDir, _fileName); }

std::optional<FileDataHandler::FileStamp> FileDataHandler::StampOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Device and inode change when another file is renamed into place; size and time catch edits
  // made in place. The time is joined into nanoseconds, so 2 s and 5 ns become 2000000005.
  return FileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                   static_cast<long long>(st.st_size),
                   static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::optional<GameData> FileDataHandler::Load() {
  const std::string path = FullPath();
  // Forgets what an earlier Load saw, so that the stamp describes this read alone.
  _damaged.reset();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;

  const ReadResult file = ReadWholeFile(path);
  std::string error = file.error;
  std::optional<GameData> data;
  std::vector<std::string> rejected;
  if (file) {
    auto parsed = GameDataSerializer::FromText(*file.text);
    data = std::move(parsed.data);
    error = std::move(parsed.error);
    rejected = std::move(parsed.rejected);
  }
  if (!data) {
    Log::Error("Error occured when trying to load data to file {}\n{}", path, error);
    _damaged = StampOf(path);
    return std::nullopt;
  }
  for (const std::string& r : rejected) {
    Log::Error("Save file {}: member {}; it keeps its new-game value", path, r);
  }
  // The record is still usable here, but the next write would lose the text of the rejected
  // members, so the file counts as damaged too.
  if (!rejected.empty()) _damaged = StampOf(path);
  return data;
}

bool FileDataHandler::PreserveDamagedFile(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  auto now = StampOf(path);
  // Gone, or already replaced by another writer since we read it: nothing of it to keep.
  if (!now || *now != *_damaged) return true;

  const std::string base = path + ".corrupt-" + UtcNow().Format("yyyyMMdd-HHmmss");
  std::string copy = base;
  std::error_code ec;
  // The name has whole seconds only, so a second copy within the same second gets "-2", the next
  // "-3".
  for (int n = 2; fs::exists(copy, ec); ++n) copy = base + "-" + std::to_string(n);

  if (fs::copy_file(path, copy, fs::copy_options::none, ec)) {
    Log::Warning("The damaged save file {} was copied to {}", path, copy);
    return true;
  }
  // Taken now because the remove and rename below overwrite ec.
  const std::string copyError = ec.message();
  // A failed copy may leave part of a file under this name; it goes before the rename takes the
  // name.
  fs::remove(copy, ec);
  fs::rename(path, copy, ec);
  if (!ec) {
    Log::Warning("The damaged save file {} could not be copied ({}); it was moved to {}", path, copyError,
                 copy);
    return true;
  }
  error = "cannot keep the damaged file as " + copy + ": " + copyError + "; " + ec.message();
  return false;
}

bool FileDataHandler::Save(const GameData& data) {
  const std::string path = FullPath();
  const std::string text = GameDataSerializer::ToText(data);
  std::string error;
  // When the damaged file cannot be kept, nothing is written and the stamp stays, so the next Save
  // tries again.
  if (_damaged && !PreserveDamagedFile(path, error)) {
    Log::Error("Error occured when trying to save data to file {}\n{}", path, error);
    return false;
  }
  // Cleared before the write: the old file has been dealt with, and a retry after a failed write
  // must not copy it again.
  _damaged.reset();
  WriteResult written = AtomicFile::Write(path, text);
  if (!written) {
    Log::Error("Error occured when trying to save data to file {}\n{}", path, written.error);
    return false;
  }
  return true;
}

void FileDataHandler::DeleteGameData() {
  const std::string path = FullPath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!std::filesystem::remove(path, ec)) {
    Log::Error("Error occured when trying to delete data file {}\n{}", path, ec.message());
  }
  _damaged.reset();
}

}  // namespace qm
