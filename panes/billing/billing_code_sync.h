#pragma once
// Synchronisation between the pane's controls and the print settings' PPD dictionary. The
// printer's back end and the device read these keys, so names and value forms are fixed.
#include <ctime>
#include <string>

#include "panes/billing/billing_code_context.h"
#include "platform/printing/print_session.h"

namespace vantorel::billing {

// Print settings keys.
inline constexpr char kHoldButtonKey[] = "vantorel.print.PrintSettings.bc.holdButton";
inline constexpr char kMainCheckBoxKey[] = "vantorel.print.PrintSettings.bc.mainCodecb";
inline constexpr char kMainCodeKey[] = "vantorel.print.PrintSettings.bc.mainCode";
inline constexpr char kMainCodeSpoolKeyedKey[] = "vantorel.print.PrintSettings.bc.mainCode2";
inline constexpr char kSubCheckBoxKey[] = "vantorel.print.PrintSettings.bc.subCodecb";
inline constexpr char kSubCodeKey[] = "vantorel.print.PrintSettings.bc.subCode";
inline constexpr char kSubCodeSpoolKeyedKey[] = "vantorel.print.PrintSettings.bc.subCode2";

// Sets the controls from the print settings; the remembered values are taken instead, once
// after Initialize, when the hold button was on at the last close.
void ReadSettings(BillingCodeContext& context, const pf::PPDDictionary& ppd);

// Writes the controls into the print settings; `now` dates a new spool-time text when the
// settings have none yet.
void WriteSettings(const BillingCodeContext& context, pf::PPDDictionary& ppd, std::time_t now);

// The bytes of a code as the device takes them: the first 32 characters in the system
// encoding, up to the first that it cannot hold, and at most 32 bytes.
std::string CodeBytes(const std::string& text);

}  // namespace vantorel::billing
