// The Document Control pane's controls table and its lifecycle steps.
#include "panes/doccontrol/doc_control_pane.h"

#include "device/soap_exchange.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/current_printer.h"
#include "framework/pane_opening.h"
#include "framework/preferences.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "panes/doccontrol/doc_control_settings_dialog.h"

namespace vantorel {

// Defaulted here, where device/soap_exchange.h is included, rather than in the header, where
// device::SoapContext is only declared.
DocControlContext::DocControlContext() = default;
DocControlContext::~DocControlContext() = default;

namespace doccontrol {
namespace {

using C = DocControlControls;

// Each entry binds a ControlID number under kDocControlSignature to a member of
// DocControlControls. The hold button, check box and settings button get handlers. The label and
// popup name kColorGroupID as their group, matching their place inside user pane 300.
constexpr ControlEntry<C> kPaneEntries[] = {
    {.number = kHeadingID, .member = &C::heading},
    {.number = kHoldButtonID, .member = &C::holdButton, .handler = holdButtonEventHandler, .events = kOnValueChanged},
    {.number = kControlCheckBoxID, .member = &C::controlCheckBox, .handler = controlCheckBoxEventHandler,
     .events = kOnHit, .title = TitleFrom::kKeptTitle, .kept = &C::controlCheckBoxTitle},
    {.number = kSettingsButtonID, .member = &C::settingsButton, .handler = settingsButtonEventHandler,
     .events = kOnHit, .title = TitleFrom::kKeptTitle, .kept = &C::settingsButtonTitle},
    {.number = kColorGroupID, .member = &C::colorGroup},
    {.number = kColorLabelID, .member = &C::colorLabel, .group = kColorGroupID},
    {.number = kColorPopupID, .member = &C::colorPopup, .group = kColorGroupID},
};
constexpr ControlTable<C> kPaneControls{kDocControlSignature, kPaneEntries};

// Both options must be there; their UI lists and default choices.
OSStatus ReadOptions(DocControlContext& context, ppd_file_t* ppd) {
  constexpr std::array<const char*, 2> kKeywords = {kControlOption, kColorOption};
  // Index 0 maps to context.control and index 1 to context.color, following the order of
  // kKeywords, so the two lists must stay in step.
  const auto state = [&](std::size_t i) -> PaneOptionState& { return i == 0 ? context.control : context.color; };
  return ReadPaneOptions(ppd, kKeywords, state, [](std::size_t) { return OptionUse::kRequired; });
}

}  // namespace
}  // namespace doccontrol

// The options are read before the window is opened because the colour popup's menu and label are
// built from color.list. Any failing step returns its status before later steps run.
OSStatus DocControlContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  using namespace doccontrol;
  preferenceDomain = MakePreferenceDomain(&session);
  OpenedPrinter printer;
  if (const OSStatus status = OpenPaneForPrinter(*this, session, &printer); status != kNoErr) return status;
  if (const OSStatus status = ReadOptions(*this, printer.ppd); status != kNoErr) return status;

  parentPane = parent;
  window = pf::GetControlOwner(parent);
  const OSStatus status = OpenPaneWindow(bundle, kNibName, kPaneWindowName, kPaneControls, controls, parent, handlers,
                                         this);
  if (status != kNoErr) return status;
  SetStaticTextLocalizeNoColon(controls.heading, bundle);
  SetStaticTextTitleWithPPD(controls.colorLabel, &color.list);
  pf::MenuRef menu = nullptr;
  // The popup's items follow color.list's order, so popup value 1 is the list's first entry.
  MyMakeMenu(&menu, controls.colorPopup, &color.list, color.list.size());

  // Computed before CheckPreference, which compares it with the stored printer address.
  kit.knownAddress = KnownAddressFromDeviceURI(CurrentDeviceURI(&session));
  // Must precede LoadPreferences: its reset may remove the stored keys, and loading afterwards
  // then falls back to the defaults.
  CheckPreference(*this);
  LoadPreferences(*this);
  soap = PrepareSecurityKitExchange(*this);
  return kNoErr;
}

OSStatus DocControlContext::Close() {
  // Close reports kNoErr whatever SaveRememberedValues returns.
  doccontrol::SaveRememberedValues(*this);
  return kNoErr;
}

}  // namespace vantorel
