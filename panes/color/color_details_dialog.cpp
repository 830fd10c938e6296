// The advanced color settings dialog: opening values and rules per layout, the CMYK simulation
// and intent rules, and OK copying back only what changed.
#include "panes/color/color_details_dialog.h"

#include "framework/control_table.h"
#include "framework/controls.h"

namespace vantorel {
namespace color {
namespace {

using D = DetailsControls;

pf::OSStatus souceProfileEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);
pf::OSStatus cmykSimulationEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data);

// Layout masks for the entries' variants field: kFull marks controls looked up only in the full
// layout, and kWide marks those looked up in the full and extended layouts. Controls a layout
// lacks stay null, so the rules below pass them to Dim and DisableItem without checking.
constexpr std::uint32_t kFull = LayoutBit(ColorLayout::kFull);
constexpr std::uint32_t kWide = LayoutBit(ColorLayout::kFull) | LayoutBit(ColorLayout::kExtended);

// In the order the controls are looked up.
constexpr ControlEntry<D> kDetailsEntries[] = {
    {.number = 400, .member = &D::screeningLabel},
    {.number = 405, .member = &D::screening},
    {.number = 200, .member = &D::sourceLabel},
    {.number = 205, .member = &D::source, .handler = souceProfileEventHandler, .events = kOnValueChanged},
    {.number = 300, .member = &D::intentLabel},
    {.number = 305, .member = &D::intent},
    {.number = 700, .member = &D::outputLabel, .variants = kWide},
    {.number = 705, .member = &D::output, .variants = kWide},
    {.number = 500, .member = &D::cmyk, .handler = cmykSimulationEventHandler, .events = kOnValueChanged},
    {.number = 600, .member = &D::simProfileLabel, .group = 500},
    {.number = 605, .member = &D::simProfile, .group = 500},
    {.number = 800, .member = &D::trapping, .variants = kFull},
    {.number = 900, .member = &D::sharpnessLabel, .variants = kFull},
    {.number = 905, .member = &D::sharpness, .variants = kFull},
    {.number = 1, .member = &D::ok, .title = TitleFrom::kControlTitle},
    {.number = 2, .member = &D::cancel, .title = TitleFrom::kControlTitle},
};
// Binds the entries to the dialog's signature. Create passes it to OpenFromNib with the layout's
// variant bit, and OpenFromNib fills DetailsControls from it.
constexpr ControlTable<D> kDetailsControls{kColorDetailsSignature, kDetailsEntries};

// The window handler receives command and close events. kDialogCommands below gives it OK and
// Cancel.
constexpr pf::EventTypeSpec kWindowEvents[] = {kCommandProcessEvent, kWindowCloseEvent};

// Disables one 1-based menu item of a popup. A null popup, meaning a control the layout lacks, is
// skipped.
void DisableItem(pf::ControlRef popup, std::int32_t item) {
  if (popup) pf::DisableMenuItem(pf::GetControlPopupMenuHandle(popup), static_cast<pf::MenuItemIndex>(item));
}

// Reads the image type from the pane's own popup. The dialog reads it but never changes it.
std::int32_t ImageType(const ColorContext& pane) { return Item(pane.controls.imageType); }
// True when the pane's image type is the last item of its option list. For example, this holds for
// item 7 of a seven-item list.
bool ImageTypeLast(const ColorContext& pane) { return ImageType(pane) == pane.options[kImageTypeOption].count; }
// The manual image type comes from the layout rules: 7 in the full and extended layouts, 5 in the
// OEM and standard ones.
bool ImageTypeManual(const ColorContext& pane) { return ImageType(pane) == pane.rules->manualImageType; }

// A popup filled from the option's list and its label titled, with the value it starts from.
void ShowPopup(const ColorContext& pane, ColorOption option, pf::ControlRef label, pf::ControlRef popup,
               std::int32_t value) {
  const ColorOptionState& state = pane.options[option];
  SetStaticTextTitleWithPPD(label, &state.list);
  pf::MenuRef menu = nullptr;
  // The menu is built with the list's count items before the value is set, so the value indexes
  // the new items.
  MyMakeMenu(&menu, popup, &state.list, static_cast<std::size_t>(state.count));
  pf::SetControlValue(popup, value);
}

// Runs last in Create, so it overrides what cmykSimulation set. Narrow layouts apply only the
// first block and return. Wide layouts go on to the source rules and then to the rules of the full
// layout.
void ApplyOpeningRules(ColorDetailsDialog& dialog) {
  const ColorContext& pane = dialog.pane();
  const ColorLayoutRules& rules = *pane.rules;
  const DetailsControls& d = dialog.controls;
  const std::int32_t image_type = ImageType(pane);
  // Used by both manual-type branches. It disables intent item 1 and, if that item is selected,
  // moves the selection to item 2, so no disabled item stays chosen.
  const auto intent_from_item_2 = [&] {
    DisableItem(d.intent, 1);
    if (Item(d.intent) == 1) pf::SetControlValue(d.intent, 2);
  };
  if (!rules.wide) {
    if (image_type != rules.manualImageType) {
      DisableItem(d.source, 1);
      Dim(d.intent, true);
      Dim(d.screening, true);
      Dim(d.cmyk, true);
    } else {
      intent_from_item_2();
    }
    return;
  }
  // For example, in the full layout image type 7 only takes away intent item 1. Image type 2
  // instead disables source item 1 and dims intent, its label and CMYK.
  if (image_type == rules.manualImageType) {
    intent_from_item_2();
  } else {
    DisableItem(d.source, 1);
    Dim(d.intentLabel, true);
    Dim(d.intent, true);
    Dim(d.cmyk, true);
    // The output popup exists only in the extended and full layouts. Of the two, only the extended
    // layout dims it here for non-manual types.
    if (rules.layout == ColorLayout::kExtended) {
      Dim(d.outputLabel, true);
      Dim(d.output, true);
    }
  }
  // This test is independent of the manual branch: image types 4 and 5 dim the source popup in
  // both wide layouts.
  if (image_type == 4 || image_type == 5) {
    Dim(d.sourceLabel, true);
    Dim(d.source, true);
  }
  // Past this point the rules use trapping, sharpness and option8, which only the full layout
  // handles.
  if (rules.layout != ColorLayout::kFull) return;
  // For image types 1, 4 and 6, output is dimmed when option8 is false. When option8 is true, only
  // output items 2 and 3 are disabled.
  if (image_type == 1 || image_type == 4 || image_type == 6) {
    if (!pane.option8) {
      Dim(d.outputLabel, true);
      Dim(d.output, true);
    } else {
      DisableItem(d.output, 2);
      DisableItem(d.output, 3);
    }
  }
  // When the pane's priority is item 1, trapping, the sharpness label and sharpness are all
  // dimmed.
  if (Item(pane.controls.priority) == 1) {
    Dim(d.trapping, true);
    Dim(d.sharpnessLabel, true);
    Dim(d.sharpness, true);
  }
  // When option8 is false, the last item of each profile popup is disabled. The item index used is
  // that option's item count.
  if (!pane.option8) {
    DisableItem(d.source, pane.options[kSourceProfileOption].count);
    DisableItem(d.output, pane.options[kOutputProfileOption].count);
    DisableItem(d.simProfile, pane.options[kSimProfileOption].count);
  }
}

// Runs the intent value rule and then the dim rule after every source change. Returning
// eventNotHandledErr lets the standard handling of the event go on.
pf::OSStatus souceProfileEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  if (auto* dialog = ContextOf<ColorDetailsDialog>(user_data)) {
    renderingIntentControl(*dialog);
    renderingIntentHiliteControl(*dialog);
  }
  return pf::eventNotHandledErr;
}

pf::OSStatus cmykSimulationEventHandler(pf::EventHandlerCallRef, pf::EventRef, void* user_data) {
  // If ContextOf yields no dialog, nothing runs and the event still passes on.
  if (auto* dialog = ContextOf<ColorDetailsDialog>(user_data)) cmykSimulation(*dialog);
  return pf::eventNotHandledErr;
}

// The window's commands, with the dialog: OK copies back what changed, Cancel nothing.
constexpr CommandAction<ColorDetailsDialog> kDialogCommands[] = {
    {pf::kHICommandOK, [](ColorDetailsDialog& dialog) { dialog.CopyToPane(); return true; }},
    {pf::kHICommandCancel, CancelDialog<ColorDetailsDialog>},
};
// The window's handler, built from kDialogCommands. OK runs CopyToPane, which ends the loop
// through Accept.
constexpr pf::EventHandlerUPP StandardRunAppModalLoopForWindowEventHandlerProc =
    CommandHandler<ColorDetailsDialog, kDialogCommands>;

}  // namespace

// Acts only in wide layouts whose pane image type is the last item. Later lines override earlier
// ones, so CMYK on wins with intent 3. Otherwise, intent item 1 or source item 1 sets intent to 2.
void renderingIntentControl(ColorDetailsDialog& dialog) {
  const ColorContext& pane = dialog.pane();
  if (!pane.rules->wide || !ImageTypeLast(pane)) return;
  const DetailsControls& d = dialog.controls;
  if (Item(d.intent) == 1) pf::SetControlValue(d.intent, 2);
  if (Item(d.source) == 1) pf::SetControlValue(d.intent, 2);
  if (IsOn(d.cmyk)) pf::SetControlValue(d.intent, 3);
}

// Intent and its label are active only with the last image type, CMYK off and a source other than
// item 1. Narrow layouts return early and keep the dimming set by ApplyOpeningRules.
void renderingIntentHiliteControl(ColorDetailsDialog& dialog) {
  const ColorContext& pane = dialog.pane();
  if (!pane.rules->wide) return;
  const DetailsControls& d = dialog.controls;
  const bool active = ImageTypeLast(pane) && !IsOn(d.cmyk) && Item(d.source) != 1;
  Dim(d.intentLabel, !active);
  Dim(d.intent, !active);
}

// Called from Create and on every CMYK change. The simulation profile follows the check box, and
// turning CMYK off resets it to item 1. Intent dimming and value are then recomputed, and in wide
// layouts the output popup too.
void cmykSimulation(ColorDetailsDialog& dialog) {
  const ColorContext& pane = dialog.pane();
  const DetailsControls& d = dialog.controls;
  const bool on = IsOn(d.cmyk);
  Dim(d.simProfileLabel, !on);
  Dim(d.simProfile, !on);
  if (!on) pf::SetControlValue(d.simProfile, 1);
  renderingIntentHiliteControl(dialog);
  renderingIntentControl(dialog);
  if (!pane.rules->wide) return;
  const std::int32_t image_type = ImageType(pane);
  const bool full = pane.rules->layout == ColorLayout::kFull;
  // Output is dimmed whenever CMYK is on. In the full layout it is also dimmed for image types 2,
  // 3 and 5, and in the extended layout for any type but the last. For example, extended layout,
  // type 7 of 7, CMYK off: output is not dimmed.
  const bool dimmed = on || (full && (image_type == 2 || image_type == 3 || image_type == 5)) ||
                      (!full && !ImageTypeLast(pane));
  Dim(d.outputLabel, dimmed);
  Dim(d.output, dimmed);
  // Turning CMYK on also forces output to item 1.
  if (on && Item(d.output) != 1) pf::SetControlValue(d.output, 1);
}

}  // namespace color

pf::OSStatus ColorDetailsDialog::Create() {
  using namespace color;
  ColorContext& pane = pane_;
  const ColorControls& p = pane.controls;
  const ColorLayoutRules& rules = *pane.rules;
  const pf::OSStatus status =
      OpenFromNib(pane.bundle, kNibName, rules.detailsWindow, kDetailsControls, controls,
                  StandardRunAppModalLoopForWindowEventHandlerProc, kWindowEvents, this, rules.variant,
                  "Advanced Color Settings");
  // On failure Create returns before touching any control, and the controls stay null.
  if (status != pf::noErr) return status;

  const DetailsControls& d = controls;
  // The source popup always opens on the pane's value, whatever the layout.
  ShowPopup(pane, kSourceProfileOption, d.sourceLabel, d.source, Item(p.source));
  // Narrow layouts show the pane's intent and screening only with the manual image type.
  const bool pane_values = rules.wide || ImageTypeManual(pane);
  // In a narrow layout with a non-manual image type, intent opens on item 1, not on the pane's
  // value. The start value is recorded immediately, before cmykSimulation or the opening rules can
  // change intent.
  ShowPopup(pane, kIntentOption, d.intentLabel, d.intent, pane_values ? Item(p.intent) : 1);
  start.intent = Item(d.intent);
  if (rules.outputProfile) {
    const ColorOptionState& output = pane.options[kOutputProfileOption];
    // The output label takes the option title that ReadOptions stored, so ShowPopup gets no label
    // for this popup.
    SetStaticTextTitle(d.outputLabel, pane.bundle, output.title);
    ShowPopup(pane, kOutputProfileOption, nullptr, d.output, Item(p.output));
  }
  ShowPopup(pane, kScreeningOption, d.screeningLabel, d.screening, pane_values ? Item(p.screening) : 1);
  start.screening = Item(d.screening);
  // CMYK opens on the pane's value only with the manual image type; otherwise it opens off (0).
  pf::SetControlValue(d.cmyk, ImageTypeManual(pane) ? Item(p.cmyk) : 0);
  start.cmyk = Item(d.cmyk);
  MySetControlTitleWithPPD(d.cmyk, &pane.options[kCMYKOption].list);
  cmykSimulation(*this);
  ShowPopup(pane, kSimProfileOption, d.simProfileLabel, d.simProfile, Item(p.simProfile));
  if (rules.trappingSharpness) {
    MySetControlTitleWithPPD(d.trapping, &pane.options[kTrappingOption].list);
    pf::SetControlValue(d.trapping, Item(p.trapping));
    ShowPopup(pane, kSharpnessOption, d.sharpnessLabel, d.sharpness, Item(p.sharpness));
  }
  ApplyOpeningRules(*this);
  // Hands over the three values recorded above, which CopyToPane compares against through saved().
  StartFrom(start);
  return pf::noErr;
}

// Source and output are compared with the pane's current values, and intent, screening and CMYK
// with the values the dialog opened on. Intent and screening may open on item 1 instead of the
// pane's value. If the user leaves them untouched, the pane keeps its own value, for example 3,
// rather than being overwritten with 1.
void ColorDetailsDialog::CopyToPane() {
  const ColorControls& p = pane_.controls;
  const DetailsControls& d = controls;
  const DetailsStart& opened = saved();
  const auto copy_if = [](pf::ControlRef to, pf::ControlRef from, bool changed) {
    if (changed) pf::SetControlValue(to, pf::GetControlValue(from));
  };
  copy_if(p.source, d.source, pf::GetControlValue(d.source) != pf::GetControlValue(p.source));
  copy_if(p.intent, d.intent, pf::GetControlValue(d.intent) != opened.intent);
  if (pane_.rules->outputProfile)
    copy_if(p.output, d.output, pf::GetControlValue(d.output) != pf::GetControlValue(p.output));
  copy_if(p.screening, d.screening, pf::GetControlValue(d.screening) != opened.screening);
  copy_if(p.cmyk, d.cmyk, pf::GetControlValue(d.cmyk) != opened.cmyk);
  // The simulation profile, trapping and sharpness are copied back every time, changed or not.
  copy_if(p.simProfile, d.simProfile, true);
  if (pane_.rules->trappingSharpness) {
    copy_if(p.trapping, d.trapping, true);
    copy_if(p.sharpness, d.sharpness, true);
  }
  // Accept runs after all copies and ends the dialog's loop.
  Accept();
}

namespace color {

// The dialog is kept in the pane's details member, which the pane's destructor ends if it is still
// running.
pf::OSStatus CreateDetailsDialog(ColorContext& context) { return RunColorDialog(context, &ColorContext::details); }

}  // namespace color
}  // namespace vantorel
