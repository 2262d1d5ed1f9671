// A libFuzzer target around one entry (QM_FUZZ_ENTRY names it): a broken promise stops the run
// like a crash does, so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"
#include "fuzz/FuzzEntries.h"

namespace {
qm::fuzz::Entry TheEntry() {
  for (const auto& e : qm::fuzz::Entries())
    if (std::strcmp(e.name, QM_FUZZ_ENTRY) == 0) return e.run;
  std::fprintf(stderr, "no fuzz entry named %s\n", QM_FUZZ_ENTRY);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qm::fuzz::Entry entry = TheEntry();
  const std::string broken = entry(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!broken.empty()) {
    std::fprintf(stderr, "%s: %s\n", QM_FUZZ_ENTRY, broken.c_str());
    std::abort();
  }
  return 0;
}
