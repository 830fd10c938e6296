// The Job Control pane's lifecycle: Prologue, Initialize, Sync, Open, Close, Terminate
// (GetSummaryText is in job_control_summary.cpp).
#include "panes/jobcontrol/job_control_pane.h"

#include <algorithm>
#include <ctime>
#include <new>

#include "device/soap_exchange.h"
#include "framework/nib_window.h"
#include "framework/pane_identity.h"
#include "framework/ppd_model_name.h"
#include "framework/preference_domain.h"
#include "framework/stop_alert.h"
#include "framework/supported_model.h"
#include "framework/settings.h"
#include "framework/field_text.h"
#include "panes/jobcontrol/filing_folder_dialog.h"
#include "panes/jobcontrol/folder_list_exchange.h"
#include "panes/jobcontrol/job_control_controls.h"
#include "panes/jobcontrol/job_control_handlers.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "panes/jobcontrol/job_control_sync.h"
#include "panes/jobcontrol/hard_disk_option.h"

namespace vantorel {

JobControlContext::JobControlContext() = default;
JobControlContext::~JobControlContext() = default;

namespace jobcontrol {
namespace {

JobControlContext* Context(PaneContext context) { return static_cast<JobControlContext*>(context); }

// Whether the family's devices can retain and file jobs for this printer. talvic panes work
// only for the models their bundle lists.
bool ModelSupported(const JobControlContext& context) {
  if (!context.talvic) return true;
  return FindModelNameBlock(context.modelName.c_str(), context.bundle).has_value();
}

pf::OSStatus InstallPrintButtonHandler(JobControlContext& context, pf::ControlRef control) {
  return context.printButtonHandlers.Install(control, printButtonEventHandler, {kControlHitEvent}, &context);
}

// The print dialog's window and Print button, and the handler that remembers the values at Print.
pf::OSStatus AttachToDialog(JobControlContext& context, pf::ControlRef parent) {
  if (!parent) return pf::paramErr;
  context.parentPane = parent;
  context.window = pf::GetControlOwner(parent);
  context.defaultButton = nullptr;
  if (context.window) pf::GetWindowDefaultButton(context.window, &context.defaultButton);
  pf::OSStatus status = InstallPrintButtonHandler(context, parent);
  if (status == pf::noErr && context.defaultButton) status = InstallPrintButtonHandler(context, context.defaultButton);
  return status;
}

}  // namespace

OSStatus Prologue(const PaneConstants& constants, bool talvic, PaneContext* context, OSType* creator,
                  std::string* kind, std::string* title, std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
  if (!context) return kPaneNoContext;
  auto* pane = new (std::nothrow) JobControlContext;
  *context = pane;
  if (!pane) return kPaneNoContext;
  pane->talvic = talvic;
  pane->bundle = FindPaneBundle(constants);

  // The pane's title is the title of its nib window.
  NibWindow window;
  if (window.Create(pane->bundle, kNibName, kPaneWindowName) != pf::noErr) return kPaneNoContext;
  std::string window_title;
  if (pf::CopyWindowTitleAsCFString(window.get(), &window_title) != pf::noErr || window_title.empty())
    return kPaneNoContext;
  pane->title = pane->bundle->Localized(window_title);
  if (title) *title = pane->title;
  ReportPaneIdentity(constants, pane->bundle, creator, kind, nullptr, max_horizontal, max_vertical);
  return kNoErr;
}

OSStatus Initialize(PaneContext context, std::uint32_t*, void*, pf::Control* parent, pf::PrintSession* session) {
  JobControlContext* pane = Context(context);
  if (!pane || !session) return kPaneNoContext;
  pane->preferenceDomain = MakePreferenceDomain(session);

  ppd_file_t* ppd = pf::GetPPDRefFromSession(session);
  if (!ppd) return kNoPPDRecord;
  const std::optional<std::string> model = PPDModelName(ppd);
  if (!model) return kNoPPDRecord;
  pane->modelName = *model;
  if (!ModelSupported(*pane)) return kUnsupportedModel;
  pane->hardDiskPresent = true;

  {
    NibWindow window;
    pf::OSStatus status = window.Create(pane->bundle, kNibName, kPaneWindowName);
    if (status == pf::noErr) status = AttachToDialog(*pane, parent);
    if (status == pf::noErr) status = EmbedPaneControls(*pane, window.get(), parent, ppd);
    if (status != pf::noErr) return status;
    CheckPreference(pane);
  }
  LocalisePaneTitles(*pane);
  pane->soap = PrepareFolderListExchange(*pane);
  pane->marker = kContextMarker;
  GetUserPreference(pane);
  GetFolderPreference(pane);
  return Sync(context, session, kSyncSettingsToControls);
}

OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction) {
  JobControlContext* pane = Context(context);
  if (!pane || !session) return kPaneSyncNoContext;
  pf::PMTicketRef ticket = 0;
  pf::PPDDictionary* ppd = nullptr;
  const OSStatus status = GetSettingsDictionary(session, &ticket, &ppd);
  if (status != kNoErr) return status;
  if (direction == kSyncSettingsToControls)
    ReadSettings(*pane, session, ticket, *ppd);
  else if (direction == kSyncControlsToSettings)
    WriteSettings(*pane, *ppd, std::time(nullptr));
  return kNoErr;
}

OSStatus Open(PaneContext context) { return Context(context) ? kNoErr : kPaneNoContext; }

OSStatus Close(PaneContext context) {
  JobControlContext* pane = Context(context);
  if (!pane) return kPaneNoContext;
  const JobControlControls& c = pane->controls;
  if (pf::GetControlValue(c.filingChoice) == 1) return kNoErr;
  // The device shows every other filed or retained job under its user and job name.
  if (FieldText(c.userName).empty() || FieldText(c.jobName).empty()) {
    MyAlert(pane, kMissingNamesMessage);
    return kCloseRefused;
  }
  return kNoErr;
}

OSStatus Terminate(PaneContext context, OSStatus) {
  JobControlContext* pane = Context(context);
  if (!pane) return kPaneNoContext;
  // A folder list fetch that is still running ends first: no stream event or time-out may reach
  // the context once it is freed. Freeing it then removes every handler the pane installed.
  pane->soap.reset();
  DisposeFilingFolderDialog(pane);
  delete pane;
  return kNoErr;
}

OSStatus MyAlert(JobControlContext* context, const std::string& message) {
  return vantorel::MyAlert(context ? context->bundle : nullptr, message);
}

}  // namespace jobcontrol
}  // namespace vantorel
