/*
 * Checks whether a bundle's strings table lists a model name by reading the numbered "Model
 * Name<n>" keys block by block, and stops at the first block that names it.
 */
#include "framework/supported_model.h"

#include <string>

namespace {
constexpr int kBlockSize = 40;
}  // namespace

bool CheckPPDFileNameWithStartNo(const char* model_name, const pf::Bundle* bundle, std::int16_t start_number) {
  if (!model_name || !bundle) return false;
  for (int n = start_number; n < start_number + kBlockSize; ++n) {
    const std::string key = "Model Name" + std::to_string(n);
    const std::optional<std::string> listed = bundle->LocalizedIfPresent(key);
    // A missing entry, or a lookup that returns the key itself, ends the block's list.
    if (!listed || *listed == key) return false;
    if (*listed == model_name) return true;
  }
  return false;
}

std::optional<std::int16_t> FindModelNameBlock(const char* model_name, const pf::Bundle* bundle, bool with_block_801) {
  // The last start, 801, is left out unless with_block_801 asks for it.
  const std::size_t blocks = with_block_801 ? kModelNameBlockStarts.size() : kModelNameBlockStarts.size() - 1;
  for (std::size_t i = 0; i < blocks; ++i) {
    if (CheckPPDFileNameWithStartNo(model_name, bundle, kModelNameBlockStarts[i])) return kModelNameBlockStarts[i];
  }
  return std::nullopt;
}
