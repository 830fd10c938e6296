/*
 * Turns a pane's failing status into readable text through StatusCodeMeaning, which is told
 * whether the code came from Prologue.
 */
#include "host/pane_status.h"

#include "framework/status_codes.h"

namespace vantorel::host {

std::string StatusMeaning(OSStatus status, PaneStep step) {
  return std::string(StatusCodeMeaning(status, step == PaneStep::kPrologue).value_or("an unknown failure"));
}

std::optional<std::string> UnavailableReason(const PaneRecord& record) {
  const bool prologue_failed = record.prologue != kNoErr;
  // A Prologue failure wins; otherwise the Initialize status decides, an unset one counting as
  // success.
  const OSStatus status = prologue_failed ? record.prologue : record.initialize.value_or(kNoErr);
  if (status == kNoErr) return std::nullopt;
  return StatusMeaning(status, prologue_failed ? PaneStep::kPrologue : PaneStep::kInitialize) + " (status " +
         std::to_string(status) + ")";
}

}  // namespace vantorel::host
