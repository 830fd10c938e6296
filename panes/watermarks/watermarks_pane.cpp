// The Watermarks pane's control table, Initialize and Open.
#include "panes/watermarks/watermarks_pane.h"

#include <cstring>

#include "framework/control_table.h"
#include "framework/localized.h"
#include "framework/nib_window.h"
#include "framework/pane_opening.h"

namespace vantorel {

WatermarksContext::~WatermarksContext() {
  // The sliders stay in the print dialog after the pane has gone: their live action must not
  // reach a freed context. Disposed controls are refused by handle, so this is safe either way.
  for (pf::ControlRef slider : {controls.sizeSlider, controls.angleSlider}) {
    pf::SetControlAction(slider, nullptr);
    pf::SetControlReference(slider, nullptr);
  }
}

namespace watermarks {
namespace {

using C = WatermarksControls;

// Each entry binds a ControlID number to a member. .group names the number of the enclosing
// control, and a handler is installed for the listed events. The transparency radios sit inside
// the transparency box, and the colour sample is outside the group.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kWatermarkCheckBoxID, .member = &C::watermark, .handler = watermarkCheckBoxEventHandler,
     .events = kOnHit},
    {.number = kWatermarkGroupID, .member = &C::group, .group = kWatermarkCheckBoxID},
    {.number = kTextLabelID, .member = &C::textLabel, .group = kWatermarkGroupID},
    {.number = kTextPopupID, .member = &C::textPopup, .group = kWatermarkGroupID, .handler = textPopupEventHandler,
     .events = kOnValueChanged},
    {.number = kTextFieldID, .member = &C::text, .group = kWatermarkGroupID, .handler = textEditTextEventHandler,
     .events = kOnKeys},
    {.number = kEnglishOnlyID, .member = &C::englishOnly, .group = kWatermarkGroupID},
    {.number = kSizeLabelID, .member = &C::sizeLabel, .group = kWatermarkGroupID},
    {.number = kSizeValueID, .member = &C::sizeValue, .group = kWatermarkGroupID},
    {.number = kSizeSliderID, .member = &C::sizeSlider, .group = kWatermarkGroupID},
    {.number = kAngleLabelID, .member = &C::angleLabel, .group = kWatermarkGroupID},
    {.number = kAngleValueID, .member = &C::angleValue, .group = kWatermarkGroupID},
    {.number = kAngleSliderID, .member = &C::angleSlider, .group = kWatermarkGroupID},
    {.number = kFontLabelID, .member = &C::fontLabel, .group = kWatermarkGroupID},
    {.number = kFontPopupID, .member = &C::fontPopup, .group = kWatermarkGroupID},
    {.number = kColorLabelID, .member = &C::colorLabel, .group = kWatermarkGroupID},
    {.number = kColorPopupID, .member = &C::colorPopup, .group = kWatermarkGroupID},
    {.number = kOutlineCheckBoxID, .member = &C::outline, .group = kWatermarkGroupID,
     .handler = outlineCheckBoxEventHandler, .events = kOnHit},
    {.number = kPagesCheckBoxID, .member = &C::pages, .group = kWatermarkGroupID},
    {.number = kTransparencyBoxID, .member = &C::transparencyBox, .group = kWatermarkGroupID},
    {.number = kTransparencyRadioID, .member = &C::transparency, .group = kTransparencyBoxID},
    {.number = kColorSampleID, .member = &C::colorSample},
};
// The same table drives EmbedNibControls, which finds the controls, and InstallHandlers, which
// attaches their handlers.
constexpr ControlTable<C> kPaneControls{kWatermarksSignature, kPaneEntries};

constexpr pf::EventTypeSpec kDrawEvent{pf::kEventClassControl, pf::kEventControlDraw};

// Every option is required, but for orvex the colour.
OSStatus ReadOptions(WatermarksContext& context, ppd_file_t* ppd) {
  // Each option is required except the colour option, which is optional when talvic is false. The
  // function returns ReadPaneOptions's status.
  return ReadPaneOptions(ppd, kOptionKeywords, context.options, [&](std::size_t i) {
    return i != kColorOption || context.talvic ? OptionUse::kRequired : OptionUse::kOptional;
  });
}

// Appends a localised item after a popup's menu and lets the popup reach it.
void AppendItem(pf::ControlRef popup, const pf::Bundle* bundle, const char* key) {
  // A popup without a menu gets no item.
  pf::MenuRef menu = pf::GetControlPopupMenuHandle(popup);
  if (!menu) return;
  pf::AppendMenuItemTextWithCFString(menu, Localized(bundle, key), 0, 0, nullptr);
  // The maximum is raised so the appended last item can be chosen. CustomTextItem relies on the
  // custom text being that last item.
  pf::SetControlMaximum(popup, pf::CountMenuItems(menu));
}

// Titles from the PPD, menus from the lists.
void ShowOptions(WatermarksContext& context) {
  WatermarksControls& c = context.controls;
  const auto list = [&](WatermarkOption option) { return &context.options[option].list; };
  MySetControlTitleWithPPD(c.watermark, list(kOnOffOption));
  SetStaticTextTitleWithPPD(c.textLabel, list(kTextOption));
  SetStaticTextTitleWithPPD(c.sizeLabel, list(kSizeOption));
  SetStaticTextTitleWithPPD(c.angleLabel, list(kAngleOption));
  SetStaticTextTitleWithPPD(c.fontLabel, list(kFontOption));
  SetStaticText(c.englishOnly, context.bundle, kEnglishOnlyKey);
  MySetControlTitleWithPPD(c.outline, list(kOutlineOption));
  // The Pages title is the second choice's text, and only when there are at least two choices.
  if (list(kPagesOption)->size() > 1) {
    const std::string pages = (*list(kPagesOption))[1][kUIChoiceText];
    MySetControlTitleWithCFString(c.pages, &pages);
  }
  MySetControlTitleWithPPD(c.transparencyBox, list(kTransparentOption));
  const UIList& transparency = *list(kTransparentOption);
  // Up to four radio buttons are titled, each with the localised text of the choice at the same
  // index. The loop stops early when there are fewer choices.
  for (std::uint16_t button = 1; button <= 4 && button <= transparency.size(); ++button) {
    pf::ControlRef radio = nullptr;
    if (pf::GetIndexedSubControl(c.transparency, button, &radio) == pf::noErr)
      pf::SetControlTitleWithCFString(radio, Localized(context.bundle, transparency[button - 1][kUIChoiceText]));
  }

  pf::MenuRef menu = nullptr;
  MyMakeMenu(&menu, c.textPopup, list(kTextOption), static_cast<std::size_t>(context.options[kTextOption].count));
  AppendItem(c.textPopup, context.bundle, kCustomTextKey);
  // Without a colour list, the colour label and popup are hidden here; Initialize hides the
  // sample.
  if (HasColorList(context)) {
    SetStaticTextTitleWithPPD(c.colorLabel, list(kColorOption));
    MyMakeMenu(&menu, c.colorPopup, list(kColorOption), static_cast<std::size_t>(context.options[kColorOption].count));
    AppendItem(c.colorPopup, context.bundle, kCustomColorKey);
  } else {
    pf::HideControl(c.colorLabel);
    pf::HideControl(c.colorPopup);
  }
}

}  // namespace

bool HasColorList(const WatermarksContext& context) { return !context.options[kColorOption].list.empty(); }

// The custom item is the popup's last item because AppendItem adds it after the PPD texts. For
// example, three texts make it item 4.
std::int32_t CustomTextItem(const WatermarksContext& context) {
  return pf::CountMenuItems(pf::GetControlPopupMenuHandle(context.controls.textPopup));
}

bool CustomTextShown(const WatermarksContext& context) {
  return pf::GetControlValue(context.controls.textPopup) == CustomTextItem(context);
}

// Items above the PPD's fonts are system fonts. For example, with 5 PPD fonts, value 7 is a system
// font.
bool SystemFontShown(const WatermarksContext& context) {
  return pf::GetControlValue(context.controls.fontPopup) > context.ppdFontCount;
}

std::string ItemText(pf::ControlRef popup, std::int32_t item) {
  std::string text;
  // An item outside 1 to 65535 gives empty text without asking the menu.
  if (item < 1 || item > 0xFFFF) return text;
  pf::CopyMenuItemTextAsCFString(pf::GetControlPopupMenuHandle(popup), static_cast<pf::MenuItemIndex>(item), &text);
  return text;
}

}  // namespace watermarks

// The order is: open the printer and read the options, embed the nib's controls, fill their titles
// and menus, then install handlers through steps, whose status is returned. Any earlier failure
// returns at once.
OSStatus WatermarksContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  using namespace watermarks;
  OpenedPrinter printer;
  if (const OSStatus status = OpenPaneForPrinter(*this, session, &printer); status != kNoErr) return status;
  ppd_file_t* ppd = printer.ppd;
  if (const OSStatus status = ReadOptions(*this, ppd); status != kNoErr) return status;
  // A PPD with no language version counts as not Chinese.
  chinese = ppd->lang_version && std::strcmp(ppd->lang_version, "Chinese") == 0;

  userPane = parent;
  window = pf::GetControlOwner(parent);
  const OSStatus status = EmbedNibControls(bundle, kNibName, kPaneWindowName, kPaneControls, controls, parent);
  if (status != kNoErr) return status;
  if (!HasColorList(*this)) pf::HideControl(controls.colorSample);
  ShowOptions(*this);

  SetupSteps steps;
  steps([&] { return kPaneControls.InstallHandlers(controls, handlers, this); });
  steps([&] { return handlers.Install(controls.colorSample, ColorSampleDrawEventHandler, {kDrawEvent}, this); });
  // The sliders' live action finds this context through the control reference, which the
  // destructor clears.
  for (pf::ControlRef slider : {controls.sizeSlider, controls.angleSlider}) {
    pf::SetControlReference(slider, this);
    pf::SetControlAction(slider, SliderFeedbackProc);
  }
  // Without a font menu the popup keeps the PPD's fonts and has no handler.
  if (MakeFontMenu(*this) == pf::noErr)
    steps([&] { return handlers.Install(controls.fontPopup, fontPopupEventHandler, kOnValueChanged, this); });
  // The hit handler sits on the user pane, and WatermarksEventHandler picks out the colour popup's
  // hits from there.
  steps([&] { return handlers.Install(userPane, WatermarksEventHandler, {kControlHitEvent}, this); });
  return steps.status();
}

// AppendSystemFonts runs its work only once per context, because of systemFontsListed, and its
// status is ignored here.
OSStatus WatermarksContext::Open() {
  // A menu without the system's fonts keeps the PPD's.
  watermarks::AppendSystemFonts(*this);
  // The toolkit sends no draw event when a pane appears: the sample is painted now.
  watermarks::SendControlEventDraw(controls.colorSample);
  return kNoErr;
}

}  // namespace vantorel
