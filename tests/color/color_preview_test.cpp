// The preview's recolouring, pixel by pixel, including where its integer arithmetic does not
// give back what it was given.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "panes/color/color_preview.h"

namespace colortest {
namespace {

using vantorel::color::AdjustmentSliders;
using vantorel::color::RecolorPreview;

using Pixel = std::array<int, 3>;

// Runs one RGBA pixel through RecolorPreview; the alpha byte 77 is checked afterwards to show that
// only the three colour bytes change.
Pixel Recolored(Pixel in, AdjustmentSliders sliders) {
  std::vector<std::uint8_t> bitmap = {static_cast<std::uint8_t>(in[0]), static_cast<std::uint8_t>(in[1]),
                                      static_cast<std::uint8_t>(in[2]), 77};
  RecolorPreview(bitmap, sliders);
  EXPECT_EQ(bitmap[3], 77);  // alpha untouched
  return {bitmap[0], bitmap[1], bitmap[2]};
}

TEST(ColorPreviewTest, PixelsAsTheSlidersRecolourThem) {
  struct Case {
    const char* what;
    AdjustmentSliders sliders;
    Pixel in, out;
  };
  // Sliders read as hue, saturation and brightness, and {0, 50, 50} is neutral, yet rounding can
  // still move one channel by one, as the second and third cases show.
  const Case cases[] = {
      {"neutral, unchanged", {0, 50, 50}, {200, 100, 50}, {200, 100, 50}},
      {"neutral, rounded by the hue sector", {0, 50, 50}, {200, 100, 51}, {200, 101, 51}},
      {"neutral, rounded the other way", {0, 50, 50}, {10, 200, 30}, {10, 200, 29}},
      {"hue 120 turns red green", {120, 50, 50}, {255, 0, 0}, {0, 255, 0}},
      {"a hue of 360 is 0", {120, 50, 50}, {0, 0, 255}, {255, 0, 0}},
      {"saturation 51 changes nothing", {0, 51, 50}, {200, 100, 50}, {200, 100, 50}},
      {"brightness 100 adds 127", {0, 50, 100}, {100, 50, 25}, {227, 113, 56}},
      {"brightness 0 takes 127, at least 0", {0, 50, 0}, {100, 50, 25}, {0, 0, 0}},
      {"a grey pixel takes the hue once saturated", {0, 100, 50}, {128, 128, 128}, {128, 96, 96}},
  };
  for (const Case& c : cases) EXPECT_EQ(Recolored(c.in, c.sliders), c.out) << c.what;
}

TEST(ColorPreviewTest, SaturationStepsByTheSlidersHalfDistance) {
  // The saturation a pixel ends with: slider 52 adds 2, 100 adds 63, 0 takes 63.
  const auto saturation = [](Pixel p) {
    const int max = std::max({p[0], p[1], p[2]}), min = std::min({p[0], p[1], p[2]});
    // This is saturation on a 0–255 scale: for {200, 100, 50}, (200−50)*255/200 = 191, so slider
    // 100 should reach about 254 and slider 0 about 128.
    return max == 0 ? 0 : (max - min) * 255 / max;
  };
  const Pixel start{200, 100, 50};
  const int before = saturation(start);
  // EXPECT_NEAR allows one step of integer rounding either way.
  EXPECT_NEAR(saturation(Recolored(start, {0, 52, 50})), before + 2, 1);
  EXPECT_NEAR(saturation(Recolored(start, {0, 100, 50})), before + 63, 1);
  EXPECT_NEAR(saturation(Recolored(start, {0, 0, 50})), before - 63, 1);
}

}  // namespace
}  // namespace colortest
