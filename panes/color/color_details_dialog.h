#pragma once
// The advanced color settings dialog ("Details3", "Details2" or "Details" of the nib "Color"):
// it starts from the pane's advanced value controls, applies its own rules while open, and on
// OK copies back what changed; Cancel changes nothing.
#include "framework/nib_window.h"
#include "panes/color/color_pane.h"

namespace vantorel {

// The dialog's controls ('psc1'); those the layout lacks stay null.
struct DetailsControls {
  pf::ControlRef ok = nullptr;              // 1
  pf::ControlRef cancel = nullptr;          // 2
  pf::ControlRef sourceLabel = nullptr;     // 200
  pf::ControlRef source = nullptr;          // 205
  pf::ControlRef intentLabel = nullptr;     // 300
  pf::ControlRef intent = nullptr;          // 305
  pf::ControlRef screeningLabel = nullptr;  // 400
  pf::ControlRef screening = nullptr;       // 405
  pf::ControlRef cmyk = nullptr;            // 500, a check box group
  pf::ControlRef simProfileLabel = nullptr; // 600 inside 500
  pf::ControlRef simProfile = nullptr;      // 605 inside 500
  pf::ControlRef outputLabel = nullptr;     // 700
  pf::ControlRef output = nullptr;          // 705
  pf::ControlRef trapping = nullptr;        // 800
  pf::ControlRef sharpnessLabel = nullptr;  // 900
  pf::ControlRef sharpness = nullptr;       // 905
};

// The values the dialog showed when it opened; OK copies these three only when they changed.
struct DetailsStart {
  std::int32_t intent = 0, screening = 0, cmyk = 0;
};

class ColorDetailsDialog : public PaneDialog<DetailsStart> {
 public:
  explicit ColorDetailsDialog(ColorContext& pane) : pane_(pane) {}

  pf::OSStatus Create();
  // OK: copies what changed into the pane's advanced value controls and ends the loop.
  void CopyToPane();

  ColorContext& pane() { return pane_; }
  DetailsControls controls;
  DetailsStart start;

 private:
  ColorContext& pane_;
};

namespace color {
// The dialog's rules, run by its handlers.
void cmykSimulation(ColorDetailsDialog& dialog);
void renderingIntentControl(ColorDetailsDialog& dialog);
void renderingIntentHiliteControl(ColorDetailsDialog& dialog);
}  // namespace color

}  // namespace vantorel
