// Runs the fuzz entry points over edge inputs and a fixed set of random ones, so that every
// build (and the sanitizer build) exercises them without a fuzzing engine.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_entries.h"

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

void RunCorpus(Entry entry, const std::string& favoured) {
  const std::vector<std::string> edges = {
      "", "=", "==", "A", "AB", "ABC", "ABCD", "ABCDE", "QUJD====", std::string(1, '\0'),
      std::string("AB\0CD", 5), "\xFF\xFE", "\x05" "ABCDEF", "\x03" "ABC", "\xFF" "0", "\x10" "zz",
  };
  for (const std::string& input : edges) {
    entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  std::mt19937 rng(1234);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  std::uniform_int_distribution<int> any_byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    // Mostly characters the routine accepts, with stray bytes among them.
    std::vector<std::uint8_t> input(length(rng));
    std::uniform_int_distribution<std::size_t> pick(0, favoured.size() - 1);
    const bool noisy = round % 3 == 0;
    for (auto& b : input) {
      b = noisy && any_byte(rng) < 16 ? static_cast<std::uint8_t>(any_byte(rng))
                                      : static_cast<std::uint8_t>(favoured[pick(rng)]);
    }
    if (!input.empty() && round % 2 == 0) input[0] = static_cast<std::uint8_t>(any_byte(rng));
    entry(input.data(), input.size());
  }
}

TEST(FuzzSmoke, Base64decode) {
  RunCorpus(fuzz::Base64decodeEntry, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=");
}

TEST(FuzzSmoke, Myatoi) { RunCorpus(fuzz::MyatoiEntry, "0123456789ABCDEFabcdef"); }

}  // namespace
