// Recolouring the adjustment dialog's preview, per frame (one slider move), next to copying the
// same bitmap: the dialog redraws the preview at every step of a drag.
#include <benchmark/benchmark.h>

#include <cstring>

#include "framework/pictures.h"
#include "panes/color/color_preview.h"

namespace {

const pf::RgbaImage& Preview() {
  static const pf::RgbaImage picture = vantorel::DecodeJPEG(VANTOREL_PREVIEW_PICTURE).value_or(pf::RgbaImage{});
  return picture;
}

void BM_CopyBitmap(benchmark::State& state) {
  const pf::RgbaImage& picture = Preview();
  std::vector<std::uint8_t> pixels(picture.pixels.size());
  for (auto _ : state) {
    std::memcpy(pixels.data(), picture.pixels.data(), pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * picture.width * picture.height);
}
BENCHMARK(BM_CopyBitmap);

void BM_RecolorPreview(benchmark::State& state) {
  const pf::RgbaImage& picture = Preview();
  std::vector<std::uint8_t> pixels(picture.pixels.size());
  for (auto _ : state) {
    std::memcpy(pixels.data(), picture.pixels.data(), pixels.size());
    vantorel::color::RecolorPreview(pixels, {60, 70, 40});
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * picture.width * picture.height);
}
BENCHMARK(BM_RecolorPreview);

}  // namespace

BENCHMARK_MAIN();
