// The colour adjustment dialog: opening from the pane's values, the sliders' live feedback (value
// text, direction arrows, recoloured preview), reset buttons, the check box, OK and Cancel.
#include "panes/color/color_adjust_dialog.h"

#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/pictures.h"
#include "panes/color/color_preview.h"

namespace vantorel {
namespace color {
namespace {

using A = AdjustControls;

// These four handlers are declared ahead because kAdjustEntries names them before their
// definitions.
pf::OSStatus resetHueEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus resetSaturationEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus resetBrightnessEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus sliderChangedEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);

// The slider group 200 sits inside the check box group 100, and every slider, caption, value text
// and reset button sits inside 200. Disabling 200 therefore disables them all at once. The reset
// buttons, OK and Cancel take their titles from the control itself. The preview, the wheel and the
// arrows have no handler.
constexpr ControlEntry<A> kAdjustEntries[] = {
    {.number = 100, .member = &A::onBox},
    {.number = 200, .member = &A::sliders, .group = 100},
    {.number = 300, .member = &A::hueCaption, .group = 200},
    {.number = 301, .member = &A::hueValue, .group = 200},
    {.number = 302, .member = &A::hue, .group = 200, .handler = sliderChangedEventHandler, .events = kOnValueChanged},
    {.number = 303, .member = &A::hueReset, .group = 200, .handler = resetHueEventHandler, .events = kOnHit,
     .title = TitleFrom::kControlTitle},
    {.number = 310, .member = &A::saturationCaption, .group = 200},
    {.number = 311, .member = &A::saturationValue, .group = 200},
    {.number = 312, .member = &A::saturation, .group = 200, .handler = sliderChangedEventHandler,
     .events = kOnValueChanged},
    {.number = 313, .member = &A::saturationReset, .group = 200, .handler = resetSaturationEventHandler,
     .events = kOnHit, .title = TitleFrom::kControlTitle},
    {.number = 320, .member = &A::brightnessCaption, .group = 200},
    {.number = 321, .member = &A::brightnessValue, .group = 200},
    {.number = 322, .member = &A::brightness, .group = 200, .handler = sliderChangedEventHandler,
     .events = kOnValueChanged},
    {.number = 323, .member = &A::brightnessReset, .group = 200, .handler = resetBrightnessEventHandler,
     .events = kOnHit, .title = TitleFrom::kControlTitle},
    {.number = 400, .member = &A::preview},
    {.number = 401, .member = &A::wheel},
    {.number = 402, .member = &A::hueArrow},
    {.number = 403, .member = &A::saturationArrow},
    {.number = 404, .member = &A::brightnessArrow},
    {.number = 1, .member = &A::ok, .title = TitleFrom::kControlTitle},
    {.number = 2, .member = &A::cancel, .title = TitleFrom::kControlTitle},
};
constexpr ControlTable<A> kAdjustControls{kAdjustSignature, kAdjustEntries};

// OpenFromNib installs these window events together with the command handler below. Commands then
// reach kDialogCommands, and a close goes through the same handler.
constexpr pf::EventTypeSpec kWindowEvents[] = {kCommandProcessEvent, kWindowCloseEvent};

// Sets the chosen slider through the member pointer, then calls the feedback directly so its value
// text, arrows and preview follow. Nothing happens when user_data holds no dialog.
void Reset(void* user_data, pf::ControlRef A::*slider, std::int32_t value) {
  auto* dialog = ContextOf<ColorAdjustDialog>(user_data);
  if (!dialog) return;
  pf::SetControlValue(dialog->controls.*slider, value);
  SliderFeedbackProc(dialog->controls.*slider, 0);
}

// Hue resets to 0, the middle of -180 .. 180, which shows no arrow.
pf::OSStatus resetHueEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  Reset(user_data, &A::hue, 0);
  return pf::eventNotHandledErr;
}
// Saturation and brightness reset to 50, the middle of 0 .. 100. CopyToPane stores 50 as 0.
pf::OSStatus resetSaturationEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  Reset(user_data, &A::saturation, 50);
  return pf::eventNotHandledErr;
}
pf::OSStatus resetBrightnessEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  Reset(user_data, &A::brightness, 50);
  return pf::eventNotHandledErr;
}

// A value set by code or by the end of a drag updates like a drag does.
pf::OSStatus sliderChangedEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  // If the control cannot be read from the event, slider stays null and SliderFeedbackProc returns
  // without doing anything.
  pf::ControlRef slider = nullptr;
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof slider, nullptr,
                        &slider);
  SliderFeedbackProc(slider, 0);
  return pf::eventNotHandledErr;
}

// The window's commands, with the dialog: OK stores the values in the pane, Cancel drops them,
// the check box's command switches the adjustment.
constexpr CommandAction<ColorAdjustDialog> kDialogCommands[] = {
    {pf::kHICommandOK, [](ColorAdjustDialog& dialog) { dialog.CopyToPane(); return true; }},
    {pf::kHICommandCancel, CancelDialog<ColorAdjustDialog>},
    {kCheckCommand, [](ColorAdjustDialog& dialog) { dialog.OnChanged(); return true; }},
};
// This instantiates the command dispatcher over kDialogCommands. Create passes it to OpenFromNib
// as the window's event handler.
constexpr pf::EventHandlerUPP StandardRunAppModalLoopForWindowEventHandlerProc =
    CommandHandler<ColorAdjustDialog, kDialogCommands>;

// A null view or an unloadable picture leaves the view's current image in place.
void ShowPicture(pf::ControlRef view, const pf::ImageRef& picture) {
  if (view && picture) pf::HIImageViewSetImage(view, picture);
}

// The arrow for a value's sign: above 0, below 0, or none.
const char* Arrow(std::int32_t value, const char* up, const char* down) {
  // The sign picks the picture. For example, a saturation of 70 minus 50 gives 20, which picks
  // "saturationup", while 0 picks "transparent", so no arrow shows.
  return value > 0 ? up : value < 0 ? down : "transparent";
}

}  // namespace

void SetControlTextFromCFString(pf::ControlRef control, const std::string& text) {
  if (SetStaticTextCFString(control, &text, false) == pf::noErr) pf::Draw1Control(control);
}

// The pane is found through the slider's control reference, which Create sets. The dialog is found
// through pane->adjust, so nothing updates unless the dialog is set there. Only the three sliders
// have a value text, but any control that reaches this point still refreshes the arrows and the
// preview.
void SliderFeedbackProc(pf::ControlRef slider, pf::ControlPartCode) {
  auto* pane = slider ? static_cast<ColorContext*>(pf::GetControlReference(slider)) : nullptr;
  if (!pane || !pane->adjust) return;
  ColorAdjustDialog& dialog = *pane->adjust;
  const AdjustControls& a = dialog.controls;
  pf::ControlRef value_text = slider == a.hue ? a.hueValue : slider == a.saturation ? a.saturationValue
                              : slider == a.brightness                             ? a.brightnessValue
                                                                                   : nullptr;
  // The raw slider value is shown. For example, a saturation slider at 50 shows "50", although
  // CopyToPane stores it as 0.
  if (value_text) SetControlTextFromCFString(value_text, std::to_string(pf::GetControlValue(slider)));
  dialog.updateColorSpaceImage();
  dialog.updatePreviewImage();
}

}  // namespace color

// Each name is looked up in the bundle at most once. A null result is cached as well, so a missing
// picture is not retried.
pf::ImageRef ColorAdjustDialog::Picture(const std::string& name, const std::string& type) {
  const auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  pf::ImageRef picture = LoadBundlePicture(pane_.bundle, name, type);
  pictures_.emplace(name, picture);
  return picture;
}

// Shows the unadjusted state: the original preview, the plain wheel and blank arrows.
void ColorAdjustDialog::setDefaultImage() {
  using color::ShowPicture;
  const AdjustControls& a = controls;
  ShowPicture(a.preview, Picture("jellybeans", "jpg"));
  ShowPicture(a.wheel, Picture("lab_a", "png"));
  for (pf::ControlRef arrow : {a.hueArrow, a.saturationArrow, a.brightnessArrow})
    ShowPicture(arrow, Picture("transparent", "png"));
}

void ColorAdjustDialog::updateColorSpaceImage() {
  using color::Arrow;
  using color::ShowPicture;
  const AdjustControls& a = controls;
  // A positive hue shows "hueanticlockwise" and a negative one "hueclockwise". Saturation and
  // brightness are measured from their midpoint of 50.
  ShowPicture(a.hueArrow, Picture(Arrow(pf::GetControlValue(a.hue), "hueanticlockwise", "hueclockwise"), "png"));
  ShowPicture(a.saturationArrow,
              Picture(Arrow(pf::GetControlValue(a.saturation) - 50, "saturationup", "saturationdown"), "png"));
  ShowPicture(a.brightnessArrow,
              Picture(Arrow(pf::GetControlValue(a.brightness) - 50, "brightnessup", "brightnessdown"), "png"));
}

void ColorAdjustDialog::updatePreviewImage() {
  const pf::ImageRef loaded = Picture("jellybeans", "jpg");
  if (!loaded || !controls.preview) return;
  // Copies the cached picture so it stays unrecoloured. Each call then recolours from the
  // original, and moves do not pile up. The raw slider values are passed without the 50 offset.
  auto recoloured = std::make_shared<pf::RgbaImage>(*loaded);
  color::RecolorPreview(recoloured->pixels, {pf::GetControlValue(controls.hue),
                                             pf::GetControlValue(controls.saturation),
                                             pf::GetControlValue(controls.brightness)});
  pf::HIImageViewSetImage(controls.preview, std::move(recoloured));
}

// Checked: the sliders are enabled and the adjusted pictures are shown. Unchecked: the sliders are
// disabled and the defaults return.
void ColorAdjustDialog::OnChanged() {
  if (IsOn(controls.onBox)) {
    EnableControl(controls.sliders, true);
    updateColorSpaceImage();
    updatePreviewImage();
  } else {
    EnableControl(controls.sliders, false);
    setDefaultImage();
  }
}

void ColorAdjustDialog::CopyToPane() {
  ColorAdjustment& values = pane_.adjustment;
  values.on = static_cast<std::int16_t>(pf::GetControlValue(controls.onBox));
  values.hue = static_cast<std::int16_t>(pf::GetControlValue(controls.hue));
  // Saturation and brightness are stored relative to 50. For example, a slider at 80 is stored as
  // 30 and a slider at 20 as -30. Hue is stored as is.
  values.saturation = static_cast<std::int16_t>(pf::GetControlValue(controls.saturation) - 50);
  values.brightness = static_cast<std::int16_t>(pf::GetControlValue(controls.brightness) - 50);
  // Accept ends the dialog's loop once the values are in the pane.
  Accept();
}

pf::OSStatus ColorAdjustDialog::Create() {
  using namespace color;
  ColorContext& pane = pane_;
  const pf::OSStatus status =
      OpenFromNib(pane.bundle, kNibName, "Adjust", kAdjustControls, controls,
                  StandardRunAppModalLoopForWindowEventHandlerProc, kWindowEvents, this, kEveryVariant,
                  "Color Adjustment Settings");
  if (status != pf::noErr) return status;

  const AdjustControls& a = controls;
  // The check box and the captions reuse titles kept in the pane's controls, so both windows show
  // the same wording.
  MySetControlTitleWithCFString(a.onBox, &pane.controls.adjustTitle);
  SetStaticTextTitleWithColon(a.hueCaption, &pane.controls.hueTitle);
  SetStaticTextTitleWithColon(a.saturationCaption, &pane.controls.saturationTitle);
  SetStaticTextTitleWithColon(a.brightnessCaption, &pane.controls.brightnessTitle);
  setDefaultImage();

  pf::SetControlValue(a.onBox, pane.adjustment.on ? 1 : 0);
  EnableControl(a.sliders, pane.adjustment.on != 0);
  // The inverse of CopyToPane's offset. For example, a stored saturation of -20 puts the slider at
  // 30.
  const std::array<std::pair<pf::ControlRef, std::int32_t>, 3> sliders = {
      {{a.hue, pane.adjustment.hue}, {a.saturation, pane.adjustment.saturation + 50},
       {a.brightness, pane.adjustment.brightness + 50}}};
  for (const auto& [slider, value] : sliders) {
    // The control reference lets SliderFeedbackProc find the pane. The action proc gives live
    // feedback while dragging, and the direct call shows the starting value and pictures.
    pf::SetControlReference(slider, &pane);
    pf::SetControlAction(slider, SliderFeedbackProc);
    pf::SetControlValue(slider, value);
    SliderFeedbackProc(slider, 0);
  }
  StartFrom(pane.adjustment);
  return pf::noErr;
}

namespace color {

// Hands the run to RunColorDialog with the pane's adjust member, the same member that
// SliderFeedbackProc reads to reach the dialog.
pf::OSStatus CreateAdjustDialog(ColorContext& context) { return RunColorDialog(context, &ColorContext::adjust); }

}  // namespace color
}  // namespace vantorel
