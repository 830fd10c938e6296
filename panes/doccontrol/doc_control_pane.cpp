// The Document Control pane's controls table and its lifecycle steps.
#include "panes/doccontrol/doc_control_pane.h"

#include "device/soap_exchange.h"
#include "framework/control_table.h"
#include "framework/controls.h"
#include "framework/current_printer.h"
#include "framework/preferences.h"
#include "panes/doccontrol/doc_control_preferences.h"
#include "panes/doccontrol/doc_control_settings_dialog.h"

namespace vantorel {

DocControlContext::DocControlContext() = default;

DocControlContext::~DocControlContext() {
  // A settings dialog still running its loop is ended first; its handlers go with it.
  if (dialog) dialog->EndModalLoopNow();
}

namespace doccontrol {
namespace {

using C = DocControlControls;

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
  context.hasControlOption = MyCheckPPDKeyByCUPS(ppd, kControlOption);
  context.hasColorOption = MyCheckPPDKeyByCUPS(ppd, kColorOption);
  if (!context.hasControlOption || !context.hasColorOption) return kRequiredOptionMissing;
  MarkPPDDefaults(ppd);
  std::int16_t count = 0;
  OSStatus status = GetUIListFromPPDByCUPS(ppd, kControlOption, &context.controlChoices, &count,
                                           &context.controlDefault);
  if (status != kNoErr) return status;
  count = 0;
  return GetUIListFromPPDByCUPS(ppd, kColorOption, &context.colorChoices, &count, &context.colorDefault);
}

}  // namespace
}  // namespace doccontrol

OSStatus DocControlContext::Initialize(pf::ControlRef parent, pf::PrintSession& session) {
  using namespace doccontrol;
  preferenceDomain = MakePreferenceDomain(&session);
  ppd_file_t* ppd = pf::GetPPDRefFromSession(&session);
  if (!ppd) return kNoPPDRecord;
  const std::optional<std::string> model = PPDModelName(ppd);
  if (!model) return kNoPPDRecord;
  modelName = *model;
  OSStatus status = ReadOptions(*this, ppd);
  if (status != kNoErr) return status;

  parentPane = parent;
  window = pf::GetControlOwner(parent);
  {
    NibWindow nib;
    SetupSteps steps;
    steps([&] { return nib.Create(bundle, kNibName, kPaneWindowName); });
    steps([&] { return kPaneControls.Embed(controls, nib.get(), parent); });
    steps([&] { return kPaneControls.InstallHandlers(controls, handlers, this); });
    if (!steps.ok()) return steps.status();
  }
  SetStaticTextLocalizeNoColon(controls.heading, bundle);
  kPaneControls.LocaliseTitles(controls, bundle);
  SetStaticTextTitleWithPPD(controls.colorLabel, &colorChoices);
  pf::MenuRef menu = nullptr;
  MyMakeMenu(&menu, controls.colorPopup, &colorChoices, colorChoices.size());

  kit.knownAddress = KnownAddressFromDeviceURI(CurrentDeviceURI(&session));
  CheckPreference(*this);
  LoadPreferences(*this);
  soap = PrepareSecurityKitExchange(*this);
  return kNoErr;
}

OSStatus DocControlContext::Open() {
  paneOpen = true;
  return kNoErr;
}

OSStatus DocControlContext::Close() {
  paneOpen = false;
  doccontrol::SaveRememberedValues(*this);
  return kNoErr;
}

}  // namespace vantorel
