// Runs the fuzz entry points without a fuzzing engine, so that every build (and the sanitizer
// build) exercises them: each over its seed corpus and cut-short copies of each seed, and the
// decoders also over edge inputs and a fixed set of random ones.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_entries.h"

namespace {

using fuzz::Entry;

std::vector<std::string> SeedsOf(std::string_view target) {
  std::vector<std::string> seeds;
  const std::filesystem::path folder = std::filesystem::path(VANTOREL_FUZZ_CORPUS_DIR) / target;
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(folder, ec)) {
    std::ifstream in(file.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return seeds;
}

class SeedCorpus : public testing::TestWithParam<std::string_view> {};

TEST_P(SeedCorpus, EntryHoldsOnEverySeedAndItsCutShortCopies) {
  const fuzz::Target* target = fuzz::FindTarget(GetParam());
  ASSERT_NE(target, nullptr);
  const std::vector<std::string> seeds = SeedsOf(target->name);
  ASSERT_FALSE(seeds.empty()) << "no seeds in corpus/" << target->name;
  for (const std::string& seed : seeds) {
    // The whole seed and about 64 prefixes spread over its length, the empty one included.
    const std::size_t step = std::max<std::size_t>(1, seed.size() / 64);
    for (std::size_t cut = 0;; cut = std::min(cut + step, seed.size())) {
      // On the heap and exactly as long as the input, so a read past its end is caught.
      const std::vector<std::uint8_t> input(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(cut));
      target->entry(input.data(), input.size());
      if (cut == seed.size()) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FuzzSmoke, SeedCorpus, testing::ValuesIn([] {
                           std::vector<std::string_view> names;
                           for (const fuzz::Target& target : fuzz::Targets()) names.push_back(target.name);
                           return names;
                         }()),
                         [](const testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); });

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
