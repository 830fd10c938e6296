// The pane's rules: which choices dim others (…HiliteControl), which force others (…Control),
// the image-type presets, the lock, and the handlers that run them. The layout's constants come
// from its ColorLayoutRules; a control the layout lacks is left alone and reads as 0.
#include <algorithm>

#include "framework/controls.h"
#include "panes/color/color_adjust_dialog.h"
#include "panes/color/color_pane.h"

namespace vantorel::color {
namespace {

void DimAll(std::initializer_list<pf::ControlRef> controls, bool dimmed) {
  for (pf::ControlRef control : controls) Dim(control, dimmed);
}

bool ColorSyncOn(const ColorContext& c) { return IsOn(c.controls.colorSync); }
bool TonerSaveOn(const ColorContext& c) { return IsOn(c.controls.saveToner); }
bool ColorMode3(const ColorContext& c) { return Item(c.controls.colorMode) == 3; }
std::int32_t ImageType(const ColorContext& c) { return Item(c.controls.imageType); }
// Popup items count from 1, so the last item equals the option's count.
bool ImageTypeLast(const ColorContext& c) { return ImageType(c) == c.options[kImageTypeOption].count; }
// The layout check comes first because Item reads 0 for a slider the layout lacks. Positions 1 and
// 2 are the slider's two lowest.
bool GraySliderLow(const ColorContext& c) {
  return c.rules->graySlider && (Item(c.controls.graySlider) == 1 || Item(c.controls.graySlider) == 2);
}

// ---- dimming ----

void saveTonerCheckBoxHiliteControl(ColorContext& c) { Dim(c.controls.saveToner, Locked(c) || ColorSyncOn(c)); }

// Toner save always dims print priority, while colour mode item 3 dims it only where the layout
// sets colorMode3Priority. printPriorityControl forces the same cases to forcedPriority.
void printPriorityHiliteControl(ColorContext& c) {
  const bool dimmed = Locked(c) || TonerSaveOn(c) || (c.rules->colorMode3Priority && ColorMode3(c));
  DimAll({c.controls.priorityLabel, c.controls.priority}, dimmed);
}

// The same cases for which imageTypeControl forces item 1, plus the lock.
void imageTypeHiliteControl(ColorContext& c) {
  const bool dimmed = Locked(c) || ColorSyncOn(c) || ColorMode3(c) || TonerSaveOn(c);
  DimAll({c.controls.imageTypeLabel, c.controls.imageType}, dimmed);
}

void advancedColorButtonHiliteControl(ColorContext& c) {
  const bool dimmed =
      Locked(c) || ColorSyncOn(c) || (c.rules->colorMode3TonerAdvanced && (ColorMode3(c) || TonerSaveOn(c)));
  Dim(c.controls.advancedButton, dimmed);
}

// Wide layouts keep neutral gray live whatever the image type. The others enable it only on the
// manual image type.
void neutralGrayHiliteControl(ColorContext& c) {
  const ColorControls& k = c.controls;
  const bool dimmed = Locked(c) || (!c.rules->wide && ImageType(c) != c.rules->manualImageType);
  DimAll({k.grayLabel, k.grayPopup, k.grayCaptionLow, k.grayCaptionHigh, k.graySlider}, dimmed);
}

void pureBlackPrintHiliteControl(ColorContext& c) {
  const ColorControls& k = c.controls;
  // With the slider group, only the lock dims pure black.
  if (c.rules->pureBlackSlider) {
    DimAll({k.pureBlack, k.pureBlackCaptionLow, k.pureBlackCaptionHigh, k.pureBlackSlider}, Locked(c));
    return;
  }
  // With the popup, gray item 1 dims the check box after neutralGrayMenuEventHandler has set it on
  // (1). Any image type but the last also dims it.
  const bool gray_rule = c.rules->graySlider ? GraySliderLow(c) : Item(k.grayPopup) == 1;
  Dim(k.pureBlack, Locked(c) || !ImageTypeLast(c) || gray_rule);
}

void blackOverprintHiliteControl(ColorContext& c) {
  Dim(c.controls.overprint, Locked(c) || ImageType(c) != c.rules->manualImageType);
}

// ---- forcing ----

void printPriorityControl(ColorContext& c) {
  // Nothing is restored when the condition ends, so the popup keeps forcedPriority until the user
  // picks another item.
  if (TonerSaveOn(c) || (c.rules->colorMode3Priority && ColorMode3(c)))
    pf::SetControlValue(c.controls.priority, c.rules->forcedPriority);
}

// Item 1 is the image type that ColorSync, colour mode 3 and toner save all fall back to.
void imageTypeControl(ColorContext& c) {
  if (TonerSaveOn(c) || ColorMode3(c) || ColorSyncOn(c)) pf::SetControlValue(c.controls.imageType, 1);
}

void pureBlackPrintControl(ColorContext& c) {
  // Only the extended layout forces pure black on (1) when the gray slider sits at 1 or 2.
  if (c.rules->layout == ColorLayout::kExtended && GraySliderLow(c)) pf::SetControlValue(c.controls.pureBlack, 1);
}

// A preset value: an item, or 2 on / 1 off for a check box; 0 leaves the control alone.
void Preset(pf::ControlRef control, std::int32_t value, bool check_box) {
  if (value == 0) return;
  // Presets store check boxes as 2/1 because 0 already means unset. Subtracting 1 gives the
  // control's 1 on / 0 off.
  pf::SetControlValue(control, check_box ? value - 1 : value);
}

void ApplyImageTypePreset(ColorContext& c) {
  const ColorControls& k = c.controls;
  const auto& presets = c.rules->presets;
  const std::int32_t image_type = ImageType(c);
  const auto preset = std::find_if(presets.begin(), presets.end(),
                                   [&](const ImageTypePreset& p) { return p.imageType == image_type; });
  // An image type with no entry in the layout's presets leaves every control as it is.
  if (preset == presets.end()) return;
  Preset(k.source, preset->sourceProfile, false);
  Preset(k.output, preset->outputProfile, false);
  Preset(k.intent, preset->intent, false);
  Preset(k.screening, preset->screening, false);
  // In the full layout pure black is a label over a slider group, so the check box preset is not
  // applied to it.
  if (!c.rules->pureBlackSlider) Preset(k.pureBlack, preset->pureBlack, true);
  Preset(k.overprint, preset->overprint, true);
  Preset(k.grayPopup, preset->grayPopup, false);
  Preset(k.cmyk, preset->cmyk, true);
  Preset(k.simProfile, preset->simProfile, false);
}

}  // namespace

// Layouts without the lock button are never locked.
bool Locked(const ColorContext& context) { return context.controls.lock && IsOn(context.controls.lock); }

// Every dimming rule is recomputed, not only the lock's, because each rule ORs the lock with its
// own conditions. This runs when the lock button changes.
void ApplyLockState(ColorContext& c) {
  ColorControls& k = c.controls;
  if (k.lock) SetLockIconRef(k.lock);
  const bool locked = Locked(c);
  DimAll({k.colorSync, k.colorModeLabel, k.colorMode}, locked);
  printPriorityHiliteControl(c);
  imageTypeHiliteControl(c);
  neutralGrayHiliteControl(c);
  pureBlackPrintHiliteControl(c);
  blackOverprintHiliteControl(c);
  saveTonerCheckBoxHiliteControl(c);
  Dim(k.adjustButton, locked);
  advancedColorButtonHiliteControl(c);
}

pf::OSStatus saveSettingsButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (ColorContext* c = ContextOf<ColorContext>(user_data)) ApplyLockState(*c);
  // Every handler returns eventNotHandledErr so the toolkit's standard handling of the event still
  // runs.
  return pf::eventNotHandledErr;
}

pf::OSStatus ColorSyncEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  ColorContext* c = ContextOf<ColorContext>(user_data);
  if (!c) return pf::eventNotHandledErr;
  // ColorSync and toner save exclude each other. Turning ColorSync on clears toner save first, so
  // the forcing steps below no longer see toner save on.
  if (ColorSyncOn(*c)) pf::SetControlValue(c->controls.saveToner, 0);
  saveTonerCheckBoxHiliteControl(*c);
  printPriorityControl(*c);
  printPriorityHiliteControl(*c);
  imageTypeControl(*c);
  imageTypeHiliteControl(*c);
  advancedColorButtonHiliteControl(*c);
  return pf::eventNotHandledErr;
}

pf::OSStatus colorModeMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  ColorContext* c = ContextOf<ColorContext>(user_data);
  if (!c) return pf::eventNotHandledErr;
  imageTypeControl(*c);
  imageTypeHiliteControl(*c);
  printPriorityControl(*c);
  printPriorityHiliteControl(*c);
  advancedColorButtonHiliteControl(*c);
  return pf::eventNotHandledErr;
}

// Print priority item 1 turns trapping off and sets sharpness to item 1; no other control is
// touched.
pf::OSStatus printModeMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  ColorContext* c = ContextOf<ColorContext>(user_data);
  if (c && Item(c->controls.priority) == 1) {
    pf::SetControlValue(c->controls.trapping, 0);
    pf::SetControlValue(c->controls.sharpness, 1);
  }
  return pf::eventNotHandledErr;
}

pf::OSStatus neutralGraySliderEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (ColorContext* c = ContextOf<ColorContext>(user_data)) {
    pureBlackPrintControl(*c);
    pureBlackPrintHiliteControl(*c);
  }
  return pf::eventNotHandledErr;
}

pf::OSStatus neutralGrayMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  ColorContext* c = ContextOf<ColorContext>(user_data);
  if (!c) return pf::eventNotHandledErr;
  // Gray popup item 1 turns the pure black check box on. pureBlackPrintControl then adds the
  // extended layout's slider rule, and the box is dimmed again.
  if (c->controls.grayPopup && Item(c->controls.grayPopup) == 1) pf::SetControlValue(c->controls.pureBlack, 1);
  pureBlackPrintControl(*c);
  pureBlackPrintHiliteControl(*c);
  return pf::eventNotHandledErr;
}

pf::OSStatus saveTonerCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  ColorContext* c = ContextOf<ColorContext>(user_data);
  if (!c) return pf::eventNotHandledErr;
  // Toner save feeds the image type, priority, neutral gray, overprint and advanced button rules.
  // Its own box is dimmed only by ColorSync and the lock.
  imageTypeControl(*c);
  imageTypeHiliteControl(*c);
  printPriorityControl(*c);
  printPriorityHiliteControl(*c);
  neutralGrayHiliteControl(*c);
  blackOverprintHiliteControl(*c);
  advancedColorButtonHiliteControl(*c);
  return pf::eventNotHandledErr;
}

pf::OSStatus ColorAdjustEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (ColorContext* c = ContextOf<ColorContext>(user_data)) CreateAdjustDialog(*c);
  return pf::eventNotHandledErr;
}

pf::OSStatus imageTypeMenuEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  ColorContext* c = ContextOf<ColorContext>(user_data);
  if (!c) return pf::eventNotHandledErr;
  // The preset is applied first so the gray and pure black rules below read the values it set.
  ApplyImageTypePreset(*c);
  // This reuses the gray menu's rule, so a preset that sets the gray popup to item 1 also turns
  // pure black on.
  neutralGrayMenuEventHandler(nullptr, nullptr, c);
  neutralGrayHiliteControl(*c);
  pureBlackPrintHiliteControl(*c);
  blackOverprintHiliteControl(*c);
  return pf::eventNotHandledErr;
}

pf::OSStatus detailsEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (ColorContext* c = ContextOf<ColorContext>(user_data)) CreateDetailsDialog(*c);
  return pf::eventNotHandledErr;
}

}  // namespace vantorel::color
