#include "host/pane_status.h"

#include "framework/pane_abi.h"
#include "framework/pane_stub.h"
#include "framework/ppd_access.h"
#include "framework/settings.h"
#include "platform/toolkit/types.h"

namespace vantorel::host {
namespace {

constexpr OSStatus kRequiredPPDOptionMissing = -30888;  // a pane's own, for an option it cannot do without

}  // namespace

std::string StatusMeaning(OSStatus status, PaneStep step) {
  switch (status) {
    case kNoErr:
      return "no error";
    case kPaneNotBuilt:
      return "not implemented";
    case pf::paramErr:
      return "a parameter was wrong";
    case pf::memFullErr:
      return "not enough memory";
    case kPaneNoContext:
      return step == PaneStep::kPrologue ? "the pane could not be set up (its nib, window or title is missing)"
                                         : "this printer model is not supported";
    case kPaneSyncNoContext:
      return "there is no print session";
    case kNoPrintSettingsTicket:
      return "there are no print settings";
    case kNoSuchPPDOption:
      return "the printer's PPD, its model name or a PPD option the pane needs is missing";
    case kRequiredPPDOptionMissing:
      return "a PPD option the pane needs is missing";
    case pf::errDataBrowserPropertyNotSupported:
      return "a list property is not supported";
    case pf::kIBCarbonRuntimeCantFindNibFile:
      return "the pane's nib file is missing";
    case pf::kIBCarbonRuntimeObjectNotOfRequestedType:
    case pf::kIBCarbonRuntimeCantFindObject:
    case pf::kNibMalformedErr:
      return "the pane's nib file is damaged";
    case kInterfaceNotOffered:
      return "the pane does not offer the print dialog extension";
    default:
      return "an unknown failure";
  }
}

std::optional<std::string> UnavailableReason(const PaneRecord& record) {
  const bool prologue_failed = record.prologue != kNoErr;
  const OSStatus status = prologue_failed ? record.prologue : record.initialize.value_or(kNoErr);
  if (status == kNoErr) return std::nullopt;
  return StatusMeaning(status, prologue_failed ? PaneStep::kPrologue : PaneStep::kInitialize) + " (status " +
         std::to_string(status) + ")";
}

}  // namespace vantorel::host
