#pragma once
// The colour adjustment dialog ("Adjust" of the nib "Color"): the adjustment switched on or off,
// hue, saturation and brightness on three sliders, each with its value, a direction arrow and a
// reset button, and a preview recoloured live. OK stores the values in the pane; Cancel drops them.
#include <map>
#include <string>

#include "framework/nib_window.h"
#include "panes/color/color_pane.h"

namespace vantorel {

// The dialog's controls ('shca').
struct AdjustControls {
  pf::ControlRef ok = nullptr;               // 1
  pf::ControlRef cancel = nullptr;           // 2
  pf::ControlRef onBox = nullptr;            // 100, a check box group
  pf::ControlRef sliders = nullptr;          // 200 inside 100
  pf::ControlRef hueCaption = nullptr;       // 300 inside 200
  pf::ControlRef hueValue = nullptr;         // 301
  pf::ControlRef hue = nullptr;              // 302, -180 .. 180
  pf::ControlRef hueReset = nullptr;         // 303
  pf::ControlRef saturationCaption = nullptr;  // 310
  pf::ControlRef saturationValue = nullptr;    // 311
  pf::ControlRef saturation = nullptr;         // 312, 0 .. 100
  pf::ControlRef saturationReset = nullptr;    // 313
  pf::ControlRef brightnessCaption = nullptr;  // 320
  pf::ControlRef brightnessValue = nullptr;    // 321
  pf::ControlRef brightness = nullptr;         // 322, 0 .. 100
  pf::ControlRef brightnessReset = nullptr;    // 323
  pf::ControlRef preview = nullptr;            // 400, image view
  pf::ControlRef wheel = nullptr;              // 401
  pf::ControlRef hueArrow = nullptr;           // 402
  pf::ControlRef saturationArrow = nullptr;    // 403
  pf::ControlRef brightnessArrow = nullptr;    // 404
};

class ColorAdjustDialog : public PaneDialog<ColorAdjustment> {
 public:
  explicit ColorAdjustDialog(ColorContext& pane) : pane_(pane) {}

  pf::OSStatus Create();
  // OK: the values into the pane, and the loop ends.
  void CopyToPane();
  // The check box 100 changed: the sliders and pictures follow it.
  void OnChanged();

  AdjustControls controls;

  // ---- the pictures ----
  void setDefaultImage();
  void updateColorSpaceImage();
  void updatePreviewImage();
  // A bundle picture, loaded once; null when it cannot be had.
  pf::ImageRef Picture(const std::string& name, const std::string& type);

 private:
  ColorContext& pane_;
  std::map<std::string, pf::ImageRef> pictures_;
};

namespace color {
inline constexpr pf::OSType kAdjustSignature = pf::FourCC("shca");
inline constexpr std::uint32_t kCheckCommand = pf::FourCC("chck");
// The sliders' live tracking and the common update after a value change.
void SliderFeedbackProc(pf::ControlRef slider, pf::ControlPartCode part);
// Builds, shows and runs the dialog until OK or Cancel; 0 or the first failure.
pf::OSStatus CreateAdjustDialog(ColorContext& context);
// A static text's string, redrawn.
void SetControlTextFromCFString(pf::ControlRef control, const std::string& text);
}  // namespace color

}  // namespace vantorel
