#pragma once
// The spool-time text: when a job's print settings were first written, e.g.
// "Tue, 5 Mar 2024 14:07:09 +0900". It travels with the job in the print settings, and its
// last 16 characters key the spool-keyed form, so its format is fixed byte for byte.
#include <ctime>
#include <string>
#include <string_view>

#include "platform/printing/print_session.h"

namespace device {

inline constexpr std::string_view kSpoolTimeKey = "vantorel.print.PrintSettings.spoolTime";

// The text for a moment in the system time zone. The zone field is the offset from GMT in
// seconds divided by 36, truncated toward zero: +0900 for nine hours east, +0550 (not +0530)
// for five and a half hours east, -0500 for five hours west.
std::string MakeSpoolTimeText(std::time_t when);

// The spool-time text stored in the print settings when it decodes to a non-empty text;
// otherwise a new one for `now`, stored (in the plain hex form) and returned. A stored value
// that is not well-formed hex counts as absent and is replaced.
std::string ReuseOrMakeSpoolTime(pf::PPDDictionary& ppd, std::time_t now = std::time(nullptr));

// A new spool-time text for `now`, stored over any earlier one; for the writer that makes a
// new text at every write.
std::string MakeAndStoreSpoolTime(pf::PPDDictionary& ppd, std::time_t now = std::time(nullptr));

}  // namespace device
