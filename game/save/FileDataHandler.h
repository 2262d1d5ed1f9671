#pragma once
// Reads and writes the save file. Writes replace the file atomically, so a failed or interrupted
// write leaves the previous file whole. A file that could not be read, or from which members had to
// be dropped, is copied aside ("<name>.corrupt-<UTC yyyyMMdd-HHmmss>") before the first write
// replaces it, so a damaged save can still be looked at and mended by hand.
#include <optional>
#include <string>

#include "game/save/GameData.h"

namespace qm {

class FileDataHandler {
 public:
  FileDataHandler(std::string fileDirectory, std::string fileName);

  // The record in the file, or none when there is no file or it cannot be read or parsed (logged).
  std::optional<GameData> Load();
  // Writes the record; false (logged) when the write failed.
  bool Save(const GameData& data);
  // Deletes the file if it exists.
  void DeleteGameData();

  std::string FullPath() const;

 private:
  // Copies (or, when it cannot be read, moves) the damaged file aside; false when neither works.
  bool PreserveDamagedFile(const std::string& path, std::string& error);

  std::string _fileDir;
  std::string _fileName;

  // Identity of a damaged file seen by Load, so the copy is made only of that very file.
  struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  std::optional<FileStamp> _damaged;
  static std::optional<FileStamp> StampOf(const std::string& path);
};

}  // namespace qm
