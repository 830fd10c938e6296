#pragma once
// certverify's windows (the main loop, the alert and the certificate trust panel) live in a
// library of their own, certverify-dialogs.so in <directory of the executable>/../lib, loaded
// only in dialog mode when a display is named, so that the check itself links no GTK library.
// Both sides are built from this tree by the same compiler: the table passes C++ references.
#include <string>

#include "certverify/certificate_summary.h"
#include "certverify/localized_strings.h"
#include "certverify/trust_dialogs.h"

namespace certverify {

inline constexpr char kDialogModuleFile[] = "certverify-dialogs.so";
inline constexpr char kDialogModuleEntry[] = "CertverifyDialogModule";
inline constexpr int kDialogModuleVersion = 1;

struct DialogModule {
  int version;  // kDialogModuleVersion
  // Initialises GTK on the display; false when it cannot be opened.
  bool (*openDisplay)();
  // Runs the main loop, calling start(data) from its first turn; returns once quitMainLoop ran.
  void (*runMainLoop)(void (*start)(void* data), void* data);
  // Stops the main loop when it runs; nothing otherwise.
  void (*quitMainLoop)();
  void (*runWarningAlert)(const std::string& message, const LocalizedStrings& strings, void** panel);
  TrustPanelAnswer (*runCertificateTrustPanel)(const std::string& message, const CertificateSummary& certificate,
                                               const LocalizedStrings& strings, void** panel);
};

using DialogModuleEntry = const DialogModule* (*)();

// The dialogs when a display is named (DISPLAY or WAYLAND_DISPLAY) and GTK opens it; nullptr
// otherwise, with *error set when the library was there to load but could not be.
const DialogModule* OpenDialogDisplay(std::string* error);

}  // namespace certverify
