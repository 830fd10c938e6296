#pragma once
// The supported-model check of the talvic panes: a bundle lists the models it supports in its
// default strings table under "Model Name<n>", in blocks of at most 40 numbers without gaps
// starting at 1, 101, 201, ... 701 (and 801 for the Color pane).
#include <array>
#include <cstdint>
#include <optional>

#include "platform/bundle/bundle.h"

inline constexpr std::array<std::int16_t, 9> kModelNameBlockStarts = {1, 101, 201, 301, 401, 501, 601, 701, 801};

// True when the block starting at `start_number` lists `model_name` (exact comparison). The block
// ends at the first number without an entry (or whose text is the key itself), or after 40 keys.
// False for a null model name or bundle.
bool CheckPPDFileNameWithStartNo(const char* model_name, const pf::Bundle* bundle, std::int16_t start_number);

// The start number of the first block that lists the model: blocks 1 to 701, and 801 when
// `with_block_801`; nullopt when none does.
std::optional<std::int16_t> FindModelNameBlock(const char* model_name, const pf::Bundle* bundle,
                                               bool with_block_801 = false);
