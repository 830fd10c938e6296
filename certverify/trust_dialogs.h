#pragma once
// The two windows certverify can show: the warning alert and the certificate trust panel. Both run
// modally on the main thread and return when the user has answered. GTK must be initialised
// (they are built into the dialog library, certverify/dialog_module.h).
#include <string>

#include "certverify/certificate_summary.h"
#include "certverify/localized_strings.h"

namespace certverify {

// Window titles, also how tools and tests find the windows.
inline constexpr char kAlertWindowTitle[] = "certverify";
inline constexpr char kTrustPanelTitleKey[] = "Verify Certificate";

// A warning alert with the message and one "OK" button. *panel points at the alert while it runs.
void RunWarningAlert(const std::string& message, const LocalizedStrings& strings, void** panel);

enum class TrustPanelAnswer { kCancel, kContinue };

// The message and the device's certificate, with "Cancel" and "Continue" ("Continue" is the
// default button; closing the window counts as "Cancel"). *panel points at the panel while it runs.
TrustPanelAnswer RunCertificateTrustPanel(const std::string& message, const CertificateSummary& certificate,
                                          const LocalizedStrings& strings, void** panel);

}  // namespace certverify
