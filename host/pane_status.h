#pragma once
// What the status codes panes return mean, in words a person can read, and why a pane that was
// loaded cannot serve the printer (its Prologue or Initialize failed).
#include <optional>
#include <string>

#include "host/pane_host.h"

namespace vantorel::host {

// The step of the lifecycle that returned a status: one code means different things in each.
enum class PaneStep { kPrologue, kInitialize };

// The meaning framework/status_codes.h gives the code ("this printer model is not supported" for
// -9530 from Initialize, "a parameter was wrong" for -50, ...); "an unknown failure" for codes
// the panes never return.
std::string StatusMeaning(OSStatus status, PaneStep step);

// nullopt when the pane initialised; else its failing step's meaning with the number, e.g.
// "this printer model is not supported (status -9530)".
std::optional<std::string> UnavailableReason(const PaneRecord& record);

}  // namespace vantorel::host
