// libFuzzer entry over one of the shared fuzz targets (TL_FUZZ_TARGET names
// its factory). A broken check aborts with the reason, so libFuzzer keeps the
// input as a crash file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_targets.hpp"

namespace {
fuzz::Target& TheTarget() {
  static fuzz::Target t = fuzz::TL_FUZZ_TARGET();
  return t;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Target& t = TheTarget();
  t.setUp();
  // The seeds first: a broken check on a well-formed input is reported at once.
  for (const auto& seed : t.seeds) {
    std::string bad = t.run(seed);
    if (!bad.empty()) {
      std::fprintf(stderr, "fuzz %s: seed input fails: %s\n", t.name.c_str(), bad.c_str());
      std::abort();
    }
  }
  // Registered after the seeds ran, so it runs before the statics they made are destroyed.
  std::atexit([] { TheTarget().tearDown(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Target& t = TheTarget();
  std::string bad = t.run(std::string(reinterpret_cast<const char*>(data), size));
  if (!bad.empty()) {
    std::fprintf(stderr, "fuzz %s: %s\n", t.name.c_str(), bad.c_str());
    std::abort();
  }
  return 0;
}
