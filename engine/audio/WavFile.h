#pragma once
// RIFF/WAVE files: clips written as 16-bit PCM (what every tool reads) and read back from 8/16-bit
// PCM or 32-bit float. Failures are logged with the file's name and give false / nullptr.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace qm {

class WavFile {
 public:
  static bool Write(const AudioClip& clip, const std::string& path);
  static std::shared_ptr<AudioClip> Read(const std::string& path, std::string name = {});
};

}  // namespace qm
