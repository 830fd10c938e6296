// The Watermarks pane's font menu as Initialize builds it: the printer's three fonts, then the
// system's fonts from fontconfig, kept when TrueType with a 'head' table and not a printer
// font, each kept one named by its full name (as writing the settings does for the chosen one).
//   BM_FontMenuFirstOpen  the font list made anew (fontconfig's configuration and cache read,
//                         every kept font's file opened by FreeType): a process's first dialog
//   BM_FontMenuLaterOpen  the font list and what was read from the files kept: every later one
#include <benchmark/benchmark.h>

#include "panes/watermarks/watermarks_pane.h"

namespace {

using vantorel::WatermarksContext;
namespace wm = vantorel::watermarks;

// A pane context with just the font popup, in a window of its own.
class FontMenuPane {
 public:
  FontMenuPane() {
    const pf::Rect bounds{0, 0, 100, 300};
    pf::CreateNewWindow("Bench", &bounds, &window_);
    pf::ControlRef root = nullptr;
    pf::GetRootControl(window_, &root);
    pf::ControlSpec popup;
    popup.kind = pf::ControlKind::kPopupButton;
    popup.bounds = pf::Rect{10, 10, 30, 200};
    pf::CreateControlFromSpec(root, popup, &pane_.controls.fontPopup);
    for (const char* font : {"Helvetica", "Times", "Courier"})
      pane_.options[vantorel::kFontOption].list.push_back({"ARwmFont", "Font", font, font, kConflictFalse});
    pane_.options[vantorel::kFontOption].count = 3;
  }
  ~FontMenuPane() { pf::DisposeWindow(window_); }

  // The menu made, and each system font's full name; the number of names found.
  std::size_t Build() {
    // The menu made anew each time, as a new pane instance does.
    pane_.fontMenuMade = pane_.systemFontsListed = false;
    wm::MakeFontMenu(pane_);
    wm::AppendSystemFonts(pane_);
    const pf::ControlRef popup = pane_.controls.fontPopup;
    std::size_t named = 0;
    for (std::int32_t item = pane_.ppdFontCount + 1; item <= pf::GetControlMaximum(popup); ++item) {
      pf::SetControlValue(popup, item);
      if (wm::TakeShownFont(pane_) && wm::FontFullName(pane_.font)) ++named;
    }
    return named;
  }
  std::int32_t items() const { return pf::GetControlMaximum(pane_.controls.fontPopup); }

 private:
  pf::WindowRef window_ = nullptr;
  WatermarksContext pane_;
};

void Report(benchmark::State& state, FontMenuPane& pane, std::size_t named) {
  state.counters["families"] = static_cast<double>(pf::SystemFontMenuEntries().size());
  state.counters["menu_items"] = pane.items();
  state.counters["named"] = static_cast<double>(named);
}

void BM_FontMenuFirstOpen(benchmark::State& state) {
  FontMenuPane pane;
  std::size_t named = 0;
  for (auto _ : state) {
    pf::UseFontConfigFile(std::nullopt);  // forget the list: read again as a new process would
    named = pane.Build();
    benchmark::DoNotOptimize(named);
  }
  Report(state, pane, named);
}
BENCHMARK(BM_FontMenuFirstOpen)->Unit(benchmark::kMillisecond);

void BM_FontMenuLaterOpen(benchmark::State& state) {
  FontMenuPane pane;
  std::size_t named = pane.Build();
  for (auto _ : state) {
    named = pane.Build();
    benchmark::DoNotOptimize(named);
  }
  Report(state, pane, named);
}
BENCHMARK(BM_FontMenuLaterOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
