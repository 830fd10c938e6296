#pragma once
// The certificate check of one printer and what follows from it: the exit status, the lines on
// standard error and, in dialog mode, the alert or the certificate trust panel.
#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "certverify/certificate_pins.h"
#include "certverify/certificate_trust.h"
#include "certverify/command_line.h"
#include "certverify/dialog_module.h"
#include "certverify/localized_strings.h"

namespace certverify {

// The program's exit status: 1 when the printer is trusted, 0 otherwise (and at start).
int ExitStatus();

class Controller {
 public:
  // dialogs: the windows dialog mode can show (GTK is initialised); nullptr without a display,
  // or when the dialog library could not be loaded (dialogsProblem says why).
  Controller(CommandLine commandLine, const DialogModule* dialogs, std::string dialogsProblem = {});
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  ~Controller() = default;

  // Windowed start: runs the main loop, which calls applicationDidFinishLaunching once, until
  // exitWithCode stops it (without dialogs the check just runs).
  void awakeFromNib();
  // The whole check; ends with exitWithCode (directly or after a dialog).
  void applicationDidFinishLaunching();
  // The warning alert with the trust message, then exit status 0.
  void showAlert();
  // The certificate trust panel for the device's certificate with the message, then exit status 0
  // whatever the user chose.
  void showTrust(const std::string& message);
  // Sets the exit status and stops the main loop when it runs.
  void exitWithCode(int code);

 private:
  void EndUntrustedWithAlert();
  // For a device trusted only on its own word (self-signed or unknown issuer): true when its
  // certificate is the one pinned for the host and port, or none was pinned yet (it is pinned
  // now); false for a different certificate, which then waits in pendingPin_ for the user, and
  // false when no pin can be kept (the pin file is not the user's own, it cannot be written, or
  // there is no configuration folder), which one line on standard error says.
  bool KeepsPinnedCertificate(std::uint16_t port);
  // Pins the pending certificate (the user accepted it in the trust panel).
  void SavePendingPin();
  // Runs a change of the pin file; false, said on standard error, when it could not be made.
  bool ChangePins(const std::filesystem::path& file, const std::function<bool(CertificatePins&)>& change);
  void ReportTrustMessage(const std::string& message) const;
  std::string TrustMessage() const;
  void Debug(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  bool CanShowDialog(const char* what) const;

  // Interface outlets: the windows while they are shown.
  void* alertPanel = nullptr;
  void* trustPanel = nullptr;
  void* window = nullptr;
  std::unique_ptr<CertificateTrust> trustRef;
  std::string hostName;

  CommandLine commandLine_;
  const DialogModule* dialogs_;
  std::string dialogsProblem_;
  LocalizedStrings strings_;
  struct PendingPin {
    std::filesystem::path file;
    std::uint16_t port;
    std::string fingerprint;
  };
  std::optional<PendingPin> pendingPin_;
};

}  // namespace certverify
