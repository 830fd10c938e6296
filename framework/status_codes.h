#pragma once
// The status codes the panes return to the host, each declared once with what it means.
//
//   the codes         kNoErr, the frame's, the print settings', the PPD's and the panes' own
//   kStatusCodes      every code a pane returns, with its meaning in words a person can read
//   StatusCodeMeaning a code's meaning, for the lifecycle step that returned it
//
// A code may carry more than one name when panes return it for more than one reason (-9530 is
// a null context, an unsupported model and a refused Close); the table gives it once. The panes
// also pass the toolkit's own codes on (a missing nib, a wrong parameter), which the table
// explains as well.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/toolkit/types.h"

namespace vantorel {

using OSStatus = std::int32_t;

inline constexpr OSStatus kNoErr = 0;

// ---- the plug-in frame ----
inline constexpr OSStatus kPaneNotBuilt = -4;           // a pane whose behaviour is not built yet
inline constexpr OSStatus kPaneNoContext = -9530;       // null context; failed Prologue
inline constexpr OSStatus kPaneSyncNoContext = -30879;  // Sync without context or session
inline constexpr OSStatus kNoSummaryMemory = pf::memFullErr;  // GetSummaryText without its arrays
inline constexpr OSStatus kInterfaceNotOffered = static_cast<OSStatus>(0x80000004);

// ---- the print settings and the PPD ----
inline constexpr OSStatus kNoPrintSettingsTicket = -30891;  // the session has no print settings
inline constexpr OSStatus kNoSuchPPDOption = -30870;        // no PPD, or no such option in it
inline constexpr OSStatus kNoPPDRecord = kNoSuchPPDOption;  // Initialize: no PPD or no model name
inline constexpr OSStatus kRequiredOptionMissing = -30888;  // a PPD option the pane cannot do without

// ---- what a pane decides ----
inline constexpr OSStatus kUnsupportedModel = kPaneNoContext;  // Initialize: a talvic model the bundle lists not
inline constexpr OSStatus kCloseRefused = kPaneNoContext;      // Close: Job Control's user or job name missing
inline constexpr OSStatus kDeviceNotTrusted = -9531;           // Close: Secure Print's device is not trusted

struct StatusCode {
  OSStatus code;
  std::string_view meaning;
  // From Prologue the code means this instead (-9530: the pane could not be set up).
  std::string_view prologueMeaning = {};
};

inline constexpr StatusCode kStatusCodes[] = {
    {kNoErr, "no error"},
    {kPaneNotBuilt, "not implemented"},
    {pf::paramErr, "a parameter was wrong"},
    {pf::memFullErr, "not enough memory"},
    {kPaneNoContext, "this printer model is not supported",
     "the pane could not be set up (its nib, window or title is missing)"},
    {kDeviceNotTrusted, "the device's certificate is not trusted"},
    {kPaneSyncNoContext, "there is no print session"},
    {kNoPrintSettingsTicket, "there are no print settings"},
    {kNoSuchPPDOption, "the printer's PPD, its model name or a PPD option the pane needs is missing"},
    {kRequiredOptionMissing, "a PPD option the pane needs is missing"},
    {pf::errDataBrowserPropertyNotSupported, "a list property is not supported"},
    {pf::kIBCarbonRuntimeCantFindNibFile, "the pane's nib file is missing"},
    {pf::kIBCarbonRuntimeObjectNotOfRequestedType, "the pane's nib file is damaged"},
    {pf::kIBCarbonRuntimeCantFindObject, "the pane's nib file is damaged"},
    {pf::kNibMalformedErr, "the pane's nib file is damaged"},
    {kInterfaceNotOffered, "the pane does not offer the print dialog extension"},
};

// The code's meaning as `kStatusCodes` gives it (its Prologue meaning when `in_prologue` and it
// has one); nullopt for a code the panes never return.
constexpr std::optional<std::string_view> StatusCodeMeaning(OSStatus status, bool in_prologue) {
  for (const StatusCode& entry : kStatusCodes) {
    if (entry.code != status) continue;
    return in_prologue && !entry.prologueMeaning.empty() ? entry.prologueMeaning : entry.meaning;
  }
  return std::nullopt;
}

}  // namespace vantorel

// The framework's helpers that live outside the namespace report these two by their names.
using vantorel::kNoPrintSettingsTicket;
using vantorel::kNoSuchPPDOption;
