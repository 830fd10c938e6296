#pragma once
// The adjustment dialog's preview: every pixel of an 8-bit RGBA bitmap recoloured from the three
// slider positions, in the integer arithmetic the printer's own preview uses (so the picture the
// user sees matches what the device makes of the same values). Alpha is left alone.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantorel::color {

struct AdjustmentSliders {
  std::int32_t hue = 0;          // -180 .. 180
  std::int32_t saturation = 50;  // 0 .. 100, 50 no change
  std::int32_t brightness = 50;  // 0 .. 100, 50 no change
};

// `pixels` holds four bytes per pixel: red, green, blue, alpha.
void RecolorPreview(std::span<std::uint8_t> pixels, const AdjustmentSliders& sliders);

}  // namespace vantorel::color
