// The Color pane's option and control tables, Initialize and Close.
#include "panes/color/color_pane.h"

#include <cstring>

#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/pane_opening.h"
#include "framework/preferences.h"
#include "panes/color/color_adjust_dialog.h"
#include "panes/color/color_details_dialog.h"

namespace vantorel {

ColorContext::ColorContext() = default;

ColorContext::~ColorContext() {
  // A dialog still running its loop is ended first; its handlers go with it.
  if (details) details->EndModalLoopNow();
  // Either dialog member may be null, when that dialog was never opened.
  if (adjust) adjust->EndModalLoopNow();
}

namespace color {
namespace {

using C = ColorControls;

// Masks for the variants field. kWithLock covers every layout but the standard one, matching the
// layouts whose lockButton is true.
constexpr std::uint32_t kFull = LayoutBit(ColorLayout::kFull);
constexpr std::uint32_t kWide = LayoutBit(ColorLayout::kFull) | LayoutBit(ColorLayout::kExtended);
constexpr std::uint32_t kNarrow = LayoutBit(ColorLayout::kOem) | LayoutBit(ColorLayout::kStandard);
constexpr std::uint32_t kWithLock = kWide | LayoutBit(ColorLayout::kOem);

// The pane window of every layout ('psco'), in the order the controls are looked up.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = 50,
     .member = &C::lock,
     .handler = saveSettingsButtonEventHandler,
     .events = kOnValueChanged,
     .variants = kWithLock},
    {.number = 55, .member = &C::lockCaption, .title = TitleFrom::kCaption, .variants = kWithLock},
    {.number = 100, .member = &C::colorSync, .handler = ColorSyncEventHandler, .events = kOnHit},
    {.number = 200, .member = &C::colorModeLabel},
    {.number = 205, .member = &C::colorMode, .handler = colorModeMenuEventHandler, .events = kOnValueChanged},
    {.number = 300, .member = &C::priorityLabel},
    {.number = 305, .member = &C::priority},
    {.number = 500, .member = &C::grayLabel},
    {.number = 510, .member = &C::grayCaptionLow, .title = TitleFrom::kCaption, .variants = kWide},
    {.number = 515, .member = &C::grayCaptionHigh, .title = TitleFrom::kCaption, .variants = kWide},
    {.number = 520,
     .member = &C::graySlider,
     .handler = neutralGraySliderEventHandler,
     .events = kOnHit,
     .variants = kWide},
    {.number = 505,
     .member = &C::grayPopup,
     .handler = neutralGrayMenuEventHandler,
     .events = kOnHit,
     .variants = kNarrow},
    {.number = 600, .member = &C::pureBlack},
    {.number = 630, .member = &C::pureBlackCaptionLow, .title = TitleFrom::kCaption, .variants = kFull},
    {.number = 635, .member = &C::pureBlackCaptionHigh, .title = TitleFrom::kCaption, .variants = kFull},
    {.number = 640, .member = &C::pureBlackSlider, .variants = kFull},
    {.number = 610, .member = &C::overprint},
    {.number = 620, .member = &C::saveToner, .handler = saveTonerCheckBoxEventHandler, .events = kOnHit},
    {.number = 650,
     .member = &C::adjustButton,
     .handler = ColorAdjustEventHandler,
     .events = kOnHit,
     .title = TitleFrom::kControlTitle},
    {.number = 700, .member = &C::imageTypeLabel},
    {.number = 705, .member = &C::imageType, .handler = imageTypeMenuEventHandler, .events = kOnValueChanged},
    {.number = 800,
     .member = &C::advancedButton,
     .handler = detailsEventHandler,
     .events = kOnHit,
     .title = TitleFrom::kControlTitle},
    {.number = 2500, .member = &C::cmyk, .hidden = true},
    {.number = 2600, .member = &C::simProfileLabel, .group = 2500, .hidden = true},
    {.number = 2605, .member = &C::simProfile, .group = 2500, .hidden = true},
    {.number = 2300, .member = &C::intentLabel, .hidden = true},
    {.number = 2305, .member = &C::intent, .hidden = true},
    {.number = 2200, .member = &C::sourceLabel, .hidden = true},
    {.number = 2205, .member = &C::source, .hidden = true},
    {.number = 2700, .member = &C::outputLabel, .variants = kWide, .hidden = true},
    {.number = 2705, .member = &C::output, .variants = kWide, .hidden = true},
    {.number = 2400, .member = &C::screeningLabel, .hidden = true},
    {.number = 2405, .member = &C::screening, .hidden = true},
    {.number = 2800, .member = &C::trapping, .variants = kFull, .hidden = true},
    {.number = 2900, .member = &C::sharpnessLabel, .variants = kFull, .hidden = true},
    {.number = 2905, .member = &C::sharpness, .variants = kFull, .hidden = true},
    {.number = 3000,
     .member = &C::adjustCaption,
     .title = TitleFrom::kCaption,
     .kept = &C::adjustTitle,
     .hidden = true},
    {.number = 3100, .member = &C::hueCaption, .title = TitleFrom::kCaption, .kept = &C::hueTitle, .hidden = true},
    {.number = 3200,
     .member = &C::saturationCaption,
     .title = TitleFrom::kCaption,
     .kept = &C::saturationTitle,
     .hidden = true},
    {.number = 3300,
     .member = &C::brightnessCaption,
     .title = TitleFrom::kCaption,
     .kept = &C::brightnessTitle,
     .hidden = true},
};
// Initialize uses this one table to embed the controls, localise their titles and install their
// handlers.
constexpr ControlTable<C> kPaneControls{kColorSignature, kPaneEntries};

// How each option shows in the pane: its label (option title and colon), the control whose
// title is the option text (check boxes), and the popup whose menu is its UI list.
struct OptionView {
  // Each member pointer names a ColorControls field; a null one means the option is not shown that
  // way.
  ColorOption option;
  pf::ControlRef C::*label = nullptr;
  pf::ControlRef C::*titled = nullptr;
  pf::ControlRef C::*menu = nullptr;
};
// Pure black, CMYK and trapping are absent here. ShowOptions titles pure black itself, and the
// details dialog titles its own CMYK and trapping controls.
constexpr OptionView kOptionViews[] = {
    {.option = kColorSyncOption, .titled = &C::colorSync},
    {.option = kColorModeOption, .label = &C::colorModeLabel, .menu = &C::colorMode},
    {.option = kPriorityOption, .label = &C::priorityLabel, .menu = &C::priority},
    {.option = kGrayOption, .label = &C::grayLabel, .menu = &C::grayPopup},
    {.option = kOverprintOption, .titled = &C::overprint},
    {.option = kSaveTonerOption, .titled = &C::saveToner},
    {.option = kImageTypeOption, .label = &C::imageTypeLabel, .menu = &C::imageType},
    {.option = kSimProfileOption, .menu = &C::simProfile},
    {.option = kIntentOption, .menu = &C::intent},
    {.option = kSourceProfileOption, .menu = &C::source},
    {.option = kOutputProfileOption, .menu = &C::output},
    {.option = kScreeningOption, .menu = &C::screening},
    {.option = kSharpnessOption, .menu = &C::sharpness},
};

// Whether the layout has the option's control; the other options are not read or written.
bool Handled(const ColorContext& context, ColorOption option) {
  // Only the output profile and the trapping and sharpness options depend on the layout. An
  // unhandled option is read for presence only and is skipped by ShowOptions.
  switch (option) {
    case kOutputProfileOption: return context.rules->outputProfile;
    case kTrappingOption:
    case kSharpnessOption: return context.rules->trappingSharpness;
    default: return true;
  }
}

// orvex: the full layout; talvic: the extended one for the models of the first block, else
// the OEM or the standard one by the manufacturer.
ColorLayout ChooseLayout(ColorContext& context, const OpenedPrinter& printer) {
  const char* manufacturer = printer.ppd->manufacturer;
  // A null manufacturer counts as non-OEM. The flag is set on every path but chooses a layout only
  // when talvic is set.
  context.oem = manufacturer && std::strcmp(manufacturer, kOemManufacturer) == 0;
  if (!context.talvic) {
    // option8 is true unless the PPD marks Option8 as NotInstalled. It is set only on this path,
    // so it is left as it was in the other layouts.
    context.option8 = !PPDChoiceMarked(printer.ppd, "Option8", "NotInstalled");
    return ColorLayout::kFull;
  }
  // Model block 1 gets the extended layout whatever the manufacturer.
  if (printer.modelBlock == 1) return ColorLayout::kExtended;
  return context.oem ? ColorLayout::kOem : ColorLayout::kStandard;
}

// Presence of every option, the required ones, and the UI lists of those the layout handles.
OSStatus ReadOptions(ColorContext& context, ppd_file_t* ppd) {
  // The handled flags must be set first, because the read callback below uses them to choose
  // between required and presence-only.
  for (std::size_t i = 0; i < kColorOptionCount; ++i)
    context.options[i].handled = Handled(context, static_cast<ColorOption>(i));
  const OSStatus status = ReadPaneOptions(ppd, kOptionKeywords, context.options, [&](std::size_t i) {
    return context.options[i].handled ? OptionUse::kRequired : OptionUse::kPresenceOnly;
  });
  // A failure here means a required option could not be read, and Initialize stops with this
  // status.
  if (status != kNoErr) return status;
  for (std::size_t i = 0; i < kColorOptionCount; ++i) {
    ColorOptionState& state = context.options[i];
    // Only present options get a default choice; a missing default becomes an empty string.
    if (state.present) state.defaultChoice = PPDDefaultChoice(ppd, kOptionKeywords[i]).value_or(std::string{});
    // Every option whose UI list has a title gets it stored; the details dialog later uses the
    // output option's stored title.
    if (const std::string* title = GetTitleStringFromPPD(&state.list)) state.title = *title;
  }
  return kNoErr;
}

// Titles and menus from the options' UI lists.
void ShowOptions(ColorContext& context) {
  ColorControls& c = context.controls;
  for (const OptionView& view : kOptionViews) {
    const ColorOptionState& state = context.options[view.option];
    // Unhandled options are skipped, and a menu is built only when the layout has that popup.
    if (!state.handled) continue;
    if (view.label) SetStaticTextTitleWithPPD(c.*view.label, &state.list);
    if (view.titled) MySetControlTitleWithPPD(c.*view.titled, &state.list);
    if (view.menu && c.*view.menu) {
      pf::MenuRef menu = nullptr;
      MyMakeMenu(&menu, c.*view.menu, &state.list, static_cast<std::size_t>(state.count));
    }
  }
  // The full layout's pure black is a labelled slider; elsewhere a check box with the option text.
  const UIList* pure_black = &context.options[kPureBlackOption].list;
  if (context.rules->pureBlackSlider)
    SetStaticTextTitleWithPPD(c.pureBlack, pure_black);
  else
    MySetControlTitleWithPPD(c.pureBlack, pure_black);
}

}  // namespace

// The options shown as check boxes or their equivalents: color sync, pure black, overprint, save
// toner, CMYK and trapping. In the full layout pure black is shown as a slider instead.
bool IsCheckOption(ColorOption option) {
  switch (option) {
    case kColorSyncOption:
    case kPureBlackOption:
    case kOverprintOption:
    case kSaveTonerOption:
    case kCMYKOption:
    case kTrappingOption: return true;
    default: return false;
  }
}

// Gray and pure black map to a slider or to the narrow layouts' control, per the rules.
// kColorOptionCount falls through to null.
pf::ControlRef OptionControl(const ColorContext& context, ColorOption option) {
  const ColorControls& c = context.controls;
  switch (option) {
    case kColorSyncOption: return c.colorSync;
    case kColorModeOption: return c.colorMode;
    case kPriorityOption: return c.priority;
    case kGrayOption: return context.rules->graySlider ? c.graySlider : c.grayPopup;
    case kPureBlackOption: return context.rules->pureBlackSlider ? c.pureBlackSlider : c.pureBlack;
    case kOverprintOption: return c.overprint;
    case kSaveTonerOption: return c.saveToner;
    case kImageTypeOption: return c.imageType;
    case kSourceProfileOption: return c.source;
    case kIntentOption: return c.intent;
    case kScreeningOption: return c.screening;
    case kCMYKOption: return c.cmyk;
    case kSimProfileOption: return c.simProfile;
    case kOutputProfileOption: return c.output;
    case kTrappingOption: return c.trapping;
    case kSharpnessOption: return c.sharpness;
    case kColorOptionCount: break;
  }
  return nullptr;
}

// The pure black slider shows entry + 1; its value as the pane holds it is the entry.
std::int32_t OptionValue(const ColorContext& context, ColorOption option) {
  const std::int32_t value = pf::GetControlValue(OptionControl(context, option));
  // The slider is one above the stored entry. For example, a slider at 3 reads as entry 2, and
  // SetOptionValue with 2 sets it back to 3, so the two calls round-trip.
  if (option == kPureBlackOption && context.rules->pureBlackSlider) return value - 1;
  return value;
}

void SetOptionValue(ColorContext& context, ColorOption option, std::int32_t value) {
  if (option == kPureBlackOption && context.rules->pureBlackSlider) ++value;
  pf::SetControlValue(OptionControl(context, option), value);
}

}  // namespace color

OSStatus ColorContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  using namespace color;
  preferenceDomain = MakePreferenceDomain(&session);
  OpenedPrinter printer;
  // Opening the printer yields the PPD and the model block that ChooseLayout needs; any failure
  // stops Initialize before rules is set.
  OSStatus status = OpenPaneForPrinter(*this, session, &printer, ModelBlocks::kTo801);
  if (status != kNoErr) return status;
  // rules must be set before ReadOptions, because Handled dereferences it.
  rules = &LayoutRules(ChooseLayout(*this, printer));
  status = ReadOptions(*this, printer.ppd);
  if (status != kNoErr) return status;

  parentPane = parent;
  window = pf::GetControlOwner(parent);
  // Embeds only the controls of this layout's variant into the parent pane; the hidden value
  // controls are embedded too.
  status = EmbedNibControls(bundle, kNibName, rules->paneWindow, kPaneControls, controls, parent, rules->variant);
  if (status != kNoErr) return status;
  // Titles are localised after embedding and before ShowOptions, which then retitles the option
  // labels from the PPD.
  kPaneControls.LocaliseTitles(controls, bundle, rules->variant);
  ShowOptions(*this);
  SetupSteps steps;
  steps([&] { return kPaneControls.InstallHandlers(controls, handlers, this, rules->variant); });
  // Only the full layout, the one with trapping and sharpness, also watches the priority popup,
  // whose item 1 dims those controls in the details dialog.
  if (rules->trappingSharpness)
    steps([&] { return handlers.Install(controls.priority, printModeMenuEventHandler, kOnValueChanged, this); });
  // A failure from the setup steps is returned before any preference is read.
  if (!steps.ok()) return steps.status();

  // Preferences and saved overrides are applied last, once the controls and their handlers exist.
  CheckPreference(*this);
  LoadSavedOverrides(*this);
  return kNoErr;
}

OSStatus ColorContext::Close() {
  // Close saves the settings and reports success whatever happens.
  color::SaveColorSettings(*this);
  return kNoErr;
}

}  // namespace vantorel
