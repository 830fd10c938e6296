/*
 * Recolours an RGBA bitmap in place. Each pixel becomes an integer hue (0..359), saturation and
 * value (0..255), is shifted by the slider positions and is converted back. Tables() builds the
 * quotient tables once, and RecolorPreview reads them for every pixel instead of dividing.
 */
#include "panes/color/color_preview.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vantorel::color {
namespace {

// The two quotients by a pixel's own values, tabled once: 60 × c / d and d × 255 / max for
// every 8-bit c, d and max. Division by a varying number is what a pixel costs most; the
// tables give the same truncated quotients.
struct Quotients {
  std::array<std::array<std::int16_t, 256>, 256> sixtieths{};  // [d][c] = 60 * c / d
  // Only d <= max is filled, which is all a pixel can index.
  std::array<std::array<std::uint8_t, 256>, 256> saturation{};  // [max][d] = d * 255 / max
  Quotients() {
    for (int d = 1; d < 256; ++d)
      for (int c = 0; c < 256; ++c) sixtieths[d][c] = static_cast<std::int16_t>(60 * c / d);
    for (int max = 1; max < 256; ++max)
      for (int d = 0; d <= max; ++d) saturation[max][d] = static_cast<std::uint8_t>(d * 255 / max);
  }
};

const Quotients& Tables() {
  // The tables are built once, on the first call, and take 192 KiB between them.
  static const auto tables = std::make_unique<Quotients>();
  return *tables;
}

}  // namespace

void RecolorPreview(std::span<std::uint8_t> pixels, const AdjustmentSliders& sliders) {
  // Every division truncates towards zero, as C's integer division does.
  const std::int32_t hue_shift = sliders.hue;
  // Saturation slider 100 gives s_adjust 25 and s_delta 63, and slider 0 gives -63. Brightness
  // slider 0 or 100 gives v_delta -127 or 127.
  const std::int32_t s_adjust = (sliders.saturation - 50) / 2;
  const std::int32_t v_adjust = sliders.brightness - 50;
  const std::int32_t s_delta = s_adjust * 255 / 100;
  const std::int32_t v_delta = v_adjust * 255 / 100;
  const Quotients& tables = Tables();
  // Only whole four-byte groups are visited, and the alpha byte at i + 3 is never written.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    std::int32_t red = pixels[i], green = pixels[i + 1], blue = pixels[i + 2];
    const std::int32_t max = std::max({red, green, blue});
    const std::int32_t min = std::min({red, green, blue});
    const std::int32_t d = max - min;
    std::int32_t h = 0, s = 0;
    if (d != 0) {
      s = tables.saturation[max][d];
      const auto& sixtieths = tables.sixtieths[d];
      // Example (255, 128, 0): d 255, s 255, r 195, g 225, b 255; red is the max, so h = b - g =
      // 30.
      const std::int32_t r = max - sixtieths[red], g = max - sixtieths[green], b = max - sixtieths[blue];
      if (red == max)
        h = b - g;
      else if (green == max)
        h = r - b + 120;
      else
        h = g - r + 240;
      if (h < 0) h += 360;
    }
    if (hue_shift != 0) {
      // The shift is -180..180, so one correction of 360 brings h back into 0..359.
      h += hue_shift;
      if (h < 0)
        h += 360;
      else if (h >= 360)
        h -= 360;
    }
    if (s_adjust < 0) s = std::max(s + s_delta, 0);
    if (s_adjust > 0) s = std::min(s + s_delta, 255);
    std::int32_t v = max;
    if (v_adjust < 0) v = std::max(v + v_delta, 0);
    if (v_adjust > 0) v = std::min(v + v_delta, 255);
    if (s == 0) {
      red = green = blue = v;
    } else {
      // There are six 60° sectors, and f is the place inside one scaled to 0..359. With h 30, s
      // 255, v 255 this gives sector 0, f 180, p 0, t 128, which rebuilds (255, 128, 0).
      const std::int32_t x = 6 * h;
      const std::int32_t sector = x / 360;
      const std::int32_t f = x - 360 * sector;
      const std::int32_t p = (255 - s) * v / 255;
      const std::int32_t q = (255 - f * s / 360) * v / 255;
      const std::int32_t t = (255 - (360 - f) * s / 360) * v / 255;
      switch (sector) {
        case 0: red = v, green = t, blue = p; break;
        case 1: red = q, green = v, blue = p; break;
        case 2: red = p, green = v, blue = t; break;
        case 3: red = p, green = q, blue = v; break;
        case 4: red = t, green = p, blue = v; break;
        default: red = v, green = p, blue = q; break;
      }
    }
    pixels[i] = static_cast<std::uint8_t>(red);
    pixels[i + 1] = static_cast<std::uint8_t>(green);
    pixels[i + 2] = static_cast<std::uint8_t>(blue);
  }
}

}  // namespace vantorel::color
