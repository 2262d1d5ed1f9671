#pragma once
// One entry per outside input: it feeds the bytes through the same code the game (or the level
// tool) reads that input with and checks what must hold afterwards. Each returns "" when all held,
// else what broke. The libFuzzer targets (fuzz/targets) stop on a non-empty answer; the regression
// test replays the kept inputs (tests/fixtures/fuzz/<entry>/) through the very same entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm::fuzz {

using Entry = std::string (*)(std::string_view bytes);

struct NamedEntry {
  const char* name;  // also the corpus, dictionary and fixture folder name
  Entry run;
};

// The goods text (map.txt, chall_map.txt): split, parse, check, the deal's rewrites.
std::string GoodsText(std::string_view bytes);
// The layout JSON (shelves.json, chall_shelves.json): parse, write back, read again, equal.
std::string Layout(std::string_view bytes);
// The save file through the real store: load, set, load again, equal; a damaged file kept aside.
std::string Save(std::string_view bytes);
// The goods catalogue (goods.json): parse, then build every kind's mesh.
std::string Catalogue(std::string_view bytes);
// The builder's files (builder.json, then mapper.json after a line "====") through the level
// editor's builder commands: rebuild, record again, read the goods line and deal it.
std::string BuilderFiles(std::string_view bytes);
// One bridge line against the whole game running in-process. A first byte with its low bit clear
// sends the rest as it stands; set, the rest picks a command from `help` and typed arguments.
std::string BridgeLine(std::string_view bytes);

// The save file under the running game: started on it, a level begun and played for two seconds
// (the weekly find, the lives and the HUD read the saved values).
std::string GameSave(std::string_view bytes);

// remote_config.json through the remote configuration: read, then fetched and applied by the game.
std::string RemoteConfig(std::string_view bytes);

const std::vector<NamedEntry>& Entries();

// Reads bytes as the typed bridge mode does (exposed for the regression test's own inputs).
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : _b(bytes) {}
  bool empty() const { return _at >= _b.size(); }
  uint8_t Byte() { return empty() ? 0 : static_cast<uint8_t>(_b[_at++]); }
  template <class T>
  T Raw() {
    T v{};
    unsigned char* p = reinterpret_cast<unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = Byte();
    return v;
  }
  std::string_view Take(size_t n) {
    n = std::min(n, _b.size() - std::min(_at, _b.size()));
    std::string_view s = _b.substr(_at, n);
    _at += n;
    return s;
  }
  std::string_view Rest() { return Take(_b.size()); }

 private:
  std::string_view _b;
  size_t _at = 0;
};

}  // namespace qm::fuzz
