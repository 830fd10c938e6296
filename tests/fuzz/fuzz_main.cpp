// The libFuzzer program of one target, chosen when it is built (VANTOREL_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

namespace {

fuzz::Entry TheEntry() {
  static const fuzz::Entry entry = [] {
    const fuzz::Target* target = fuzz::FindTarget(VANTOREL_FUZZ_TARGET);
    if (!target) {
      std::fprintf(stderr, "no fuzz target \"%s\"\n", VANTOREL_FUZZ_TARGET);
      std::abort();
    }
    return target->entry;
  }();
  return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return TheEntry()(data, size); }
