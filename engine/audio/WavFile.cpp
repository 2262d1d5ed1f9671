/*
 * Writes clips as 16-bit PCM WAVE files and reads WAVE files into clips. Write builds the whole
 * file in memory, a 44-byte header followed by the samples, before it opens the output. Read walks
 * the chunks first and converts samples only afterwards, so the format and data chunks may come in
 * either order. The byte helpers spell out little-endian order whatever the host uses. Failures
 * are logged and come back as false or null.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"

namespace qm {
namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Bytes are widened before the shift, because a top byte of 0x80 or more shifted by 24 would not
// fit a signed int.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::string& path) {
  const auto& data = clip.data();
  const uint32_t dataBytes = static_cast<uint32_t>(data.size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // Counts everything after this field: two mono samples make 4 data bytes, a value of 40 and a
  // file of 48 bytes.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, static_cast<uint16_t>(clip.channels()));
  Put32(b, static_cast<uint32_t>(clip.frequency()));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(b, static_cast<uint32_t>(clip.frequency() * clip.channels() * 2));
  Put16(b, static_cast<uint16_t>(clip.channels() * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : data) {
    // The finite check comes first because clamp lets a NaN through, and lround has no defined
    // result for it.
    const float c = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
    // 1.0 becomes 32767 and -1.0 becomes -32767. Read divides by 32768, so full scale comes back
    // very slightly lower.
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()))) {
    Log::Error("Could not write the sound file \"{}\"", path);
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> WavFile::Read(const std::string& path, std::string name) {
  const ReadResult file = ReadWholeFile(path);
  if (!file) {
    Log::Error("Could not read the sound file: {}", file.error);
    return nullptr;
  }
  const std::vector<uint8_t> b(file.text->begin(), file.text->end());
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    Log::Error("The sound file \"{}\" is not a usable WAVE file: {}", path, why);
    return nullptr;
  };
  // The tags sit at bytes 0 and 8; the size field between them is not checked.
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("no RIFF/WAVE header");
  int format = 0, channels = 0, bits = 0;
  uint32_t frequency = 0;
  const uint8_t* samples = nullptr;
  size_t sampleBytes = 0;
  size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and are ignored.
  while (at + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + at;
    const size_t size = Get32(chunk + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas body
    // + size could where size_t is 32 bits.
    if (size > b.size() - body) return fail("a chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The last field read below, the bit depth, ends at byte 16 of the chunk.
      if (size < 16) return fail("the format chunk is too short");
      format = Get16(b.data() + body);
      channels = Get16(b.data() + body + 2);
      frequency = Get32(b.data() + body + 4);
      bits = Get16(b.data() + body + 14);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = b.data() + body;
      sampleBytes = size;
    }
    // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  if (!format) return fail("no format chunk");
  if (!samples) return fail("no data chunk");
  // AudioClip would clamp a higher count to 2 and so misread the interleaving; such files are
  // refused here instead.
  if (channels < 1 || channels > 2) return fail("only mono and stereo are supported");
  if (frequency == 0 || frequency > 384000) return fail("the sample rate is out of range");
  std::vector<float> out;
  if (format == 1 && bits == 16) {
    // The integer division drops an odd last byte.
    out.resize(sampleBytes / 2);
    for (size_t i = 0; i < out.size(); ++i)
      out[i] = static_cast<float>(static_cast<int16_t>(Get16(samples + 2 * i))) / 32768.0f;
  } else if (format == 1 && bits == 8) {
    out.resize(sampleBytes);
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
    for (size_t i = 0; i < out.size(); ++i) out[i] = (static_cast<float>(samples[i]) - 128.0f) / 128.0f;
  } else if (format == 3 && bits == 32) {
    out.resize(sampleBytes / 4);
    for (size_t i = 0; i < out.size(); ++i) {
      const uint32_t u = Get32(samples + 4 * i);
      std::memcpy(&out[i], &u, 4);
    }
  } else {
    return fail("only 8/16-bit PCM and 32-bit float samples are supported");
  }
  if (name.empty()) {
    // With no name given, "sounds/hit.01.wav" yields "hit.01": only the last extension goes, and
    // only '/' separates folders.
    const size_t slash = path.find_last_of('/');
    name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  }
  return AudioClip::Create(std::move(name), std::move(out), channels, static_cast<int>(frequency));
}

}  // namespace qm
