/*
 * Runs one certificate check of a printer and records the exit status: 1 when the device's
 * certificate is trusted, 0 otherwise. applicationDidFinishLaunching probes the printer, evaluates
 * the chain and decides; for a recoverable failure it consults the pin store through
 * KeepsPinnedCertificate. Depending on the mode bits it then shows an alert or the trust panel,
 * prints the trust message, or ends at once. Every path ends in exitWithCode, which stops the
 * dialog module's main loop when there is one. trustRef, hostName and pendingPin_ carry state from
 * the check into the panel that follows.
 */
#include "certverify/controller.h"

#include <cstdio>

#include "certverify/certificate_pins.h"
#include "certverify/certificate_summary.h"
#include "certverify/tls_probe.h"
#include "certverify/trust_decision.h"
#include "certverify/trust_dialogs.h"
#include "certverify/trust_policy.h"

namespace certverify {
namespace {

// Set only by exitWithCode and read back through ExitStatus; it stays 0 unless a check ends
// trusted.
int gExitStatus = 0;

constexpr char kTrustMessageFormat[] = "The printer driver can't verify the identity of the MFP \"%@\".";
// How a pin store that cannot be used ends: no certificate is trusted on its own word.
constexpr char kNotTrustedOnOwnWord[] = "self-signed and unknown-issuer device certificates are not trusted";

// The host goes into the messages as ASCII; other bytes cannot be shown faithfully.
std::string AsciiText(const std::string& text) {
  std::string ascii = text;
  for (char& c : ascii) {
    if (static_cast<unsigned char>(c) > 0x7F) c = '?';
  }
  return ascii;
}

LocalizedStrings LoadProgramStrings() {
  std::string error;
  LocalizedStrings strings = LocalizedStrings::Load(ProgramResourceDirectory(), PreferredLanguages(), &error);
  if (!error.empty()) std::fprintf(stderr, "certverify: %s\n", error.c_str());
  return strings;
}

}  // namespace

int ExitStatus() { return gExitStatus; }

Controller::Controller(CommandLine commandLine, const DialogModule* dialogs, std::string dialogsProblem)
    : commandLine_(std::move(commandLine)), dialogs_(dialogs), dialogsProblem_(std::move(dialogsProblem)) {}

void Controller::awakeFromNib() {
  // Without a dialog module the check runs at once; with one, it runs inside that module's main
  // loop, which exitWithCode later stops.
  if (dialogs_ == nullptr) {
    applicationDidFinishLaunching();
    return;
  }
  dialogs_->runMainLoop([](void* controller) { static_cast<Controller*>(controller)->applicationDidFinishLaunching(); },
                        this);
}

void Controller::applicationDidFinishLaunching() {
  std::fputs("DEBUG: certverify applicationDidFinishLaunching is start\n", stderr);
  strings_ = LoadProgramStrings();  // after the first line, which a complaint about the table must not precede
  if (!commandLine_.uri) {
    // With no URI there is nothing to check, and the run ends as not trusted.
    exitWithCode(0);
    return;
  }
  const PrinterEndpoint endpoint = EndpointOf(commandLine_);
  hostName = AsciiText(endpoint.host);

  CertificateChain certificates;
  if (const OSStatus status = ProbePrinterCertificates(endpoint.host.c_str(), endpoint.port, &certificates);
      status != kNoErr) {
    Debug("Error:fail to connect server:%s:%d\n", hostName.c_str(), status);
    // A printer that cannot be reached, or that sends no certificate, is treated as untrusted.
    EndUntrustedWithAlert();
    return;
  }
  if (certificates.empty()) {
    Debug("Error:fail to get certificate:%d\n", kNoErr);
    EndUntrustedWithAlert();
    return;
  }

  std::unique_ptr<TrustPolicy> policy;
  std::string policyError;
  if (const OSStatus status = TrustPolicy::Find(TrustAnchorSettings::FromEnvironment(), &policy, &policyError);
      status != kNoErr) {
    // A deployment setting that cannot be used is told whatever the mode.
    if (!policyError.empty()) std::fprintf(stderr, "certverify: %s\n", policyError.c_str());
    Debug("Error policy:%d\n", status);
    // A missing or unusable policy ends the check as not trusted, without an alert.
    exitWithCode(0);
    return;
  }

  TrustResultType resultType = kSecTrustResultInvalid;
  OSStatus status = CertificateTrust::Create(std::move(certificates), *policy, &trustRef);
  if (status == kNoErr) status = trustRef->Evaluate(&resultType);
  if (status != kNoErr) {
    Debug("Error evaluation:%d\n", status);
    exitWithCode(0);
    return;
  }

  std::uint32_t leafStatus = 0;
  std::vector<std::uint32_t> statusChain;
  TrustResultType detailedType = kSecTrustResultInvalid;
  if (status = trustRef->GetResult(&detailedType, &statusChain); status != kNoErr) {
    Debug("Error evaluation:%d\n", status);
  } else {
    // When GetResult fails, Evaluate's result type stands and leafStatus stays 0.
    resultType = detailedType;
    leafStatus = statusChain.empty() ? 0 : statusChain.front();
    Debug("\nSecTrustResultType:%s\nCSSM_TP_APPLE_CERT_STATUS:0x%x\n", TrustResultTypeName(resultType), leafStatus);
  }

  TrustDecision decision = DecideTrust(resultType, leafStatus);
  // A recoverable failure that DecideTrust lets through holds only while the pin store keeps this
  // certificate for this host and port; otherwise the user is asked in the trust panel.
  if (decision == TrustDecision::kTrusted && resultType == kSecTrustResultRecoverableTrustFailure &&
      !KeepsPinnedCertificate(endpoint.port)) {
    decision = TrustDecision::kUntrustedTrustPanel;
  }
  switch (decision) {
    case TrustDecision::kTrusted:
      exitWithCode(1);
      return;
    case TrustDecision::kUntrustedAlert:
      EndUntrustedWithAlert();
      return;
    case TrustDecision::kUntrustedTrustPanel: {
      const std::string message = TrustMessage();
      ReportTrustMessage(message);
      // Without the dialogs bit the message is only reported, and the check ends as not trusted.
      if (commandLine_.wants(kModeDialogs)) {
        showTrust(message);
      } else {
        exitWithCode(0);
      }
      return;
    }
  }
}

void Controller::showAlert() {
  if (CanShowDialog("alert")) dialogs_->runWarningAlert(TrustMessage(), strings_, &alertPanel);
  exitWithCode(0);
}

void Controller::showTrust(const std::string& message) {
  // Whatever the panel's answer, this check ends with exit status 0.
  if (CanShowDialog("certificate trust panel") && trustRef != nullptr) {
    const TrustPanelAnswer answer =
        dialogs_->runCertificateTrustPanel(message, SummarizeCertificate(trustRef->deviceCertificate()), strings_, &trustPanel);
    // Accepting a certificate that replaced the pinned one pins it, so the next check passes.
    if (answer == TrustPanelAnswer::kContinue && pendingPin_) SavePendingPin();
  }
  exitWithCode(0);
}

bool Controller::KeepsPinnedCertificate(std::uint16_t port) {
  const std::optional<std::filesystem::path> file = CertificatePins::DefaultFile();
  if (!file) {
    std::fprintf(stderr, "certverify: no home or configuration folder to keep the pins in; %s\n", kNotTrustedOnOwnWord);
    return false;
  }
  if (!CertificatePins::Pinnable(hostName)) {
    std::fprintf(stderr, "certverify: \"%s\" cannot be pinned; %s\n", hostName.c_str(), kNotTrustedOnOwnWord);
    return false;
  }
  const std::string fingerprint = Sha256Fingerprint(trustRef->deviceCertificate());
  std::optional<std::string> pinned;
  // The change writes only on first contact. When a pin already exists it returns false, so Update
  // leaves the file alone and pinned carries the stored value out.
  const bool kept = ChangePins(*file, [&](CertificatePins& pins) {
    pinned = pins.Find(hostName, port);
    if (pinned) return false;
    pins.Set(hostName, port, fingerprint);  // first contact
    return true;
  });
  // A store that cannot be read or written trusts nothing on its own word.
  if (!kept) return false;
  // True on first contact and when the pin matches; a different pinned fingerprint is held back
  // for the panel.
  if (!pinned || *pinned == fingerprint) return true;
  pendingPin_ = PendingPin{*file, port, fingerprint};  // pinned only when the user accepts it
  return false;
}

void Controller::SavePendingPin() {
  ChangePins(pendingPin_->file, [&](CertificatePins& pins) {
    // Runs under a fresh exclusive lock, and Set overwrites whatever is pinned by then.
    pins.Set(hostName, pendingPin_->port, pendingPin_->fingerprint);
    return true;
  });
}

bool Controller::ChangePins(const std::filesystem::path& file, const std::function<bool(CertificatePins&)>& change) {
  std::string problem;
  std::vector<std::string> skipped;
  const bool changed = CertificatePins::Update(file, change, &problem, &skipped);
  // Notes about skipped lines are printed even when the update failed.
  for (const std::string& note : skipped) std::fprintf(stderr, "certverify: %s\n", note.c_str());
  if (!changed) std::fprintf(stderr, "certverify: %s; %s\n", problem.c_str(), kNotTrustedOnOwnWord);
  return changed;
}

void Controller::exitWithCode(int code) {
  gExitStatus = code;
  if (dialogs_ != nullptr) dialogs_->quitMainLoop();
}

void Controller::EndUntrustedWithAlert() {
  if (commandLine_.wants(kModeDialogs)) {
    showAlert();
  } else {
    exitWithCode(0);
  }
}

void Controller::ReportTrustMessage(const std::string& message) const {
  if (commandLine_.wants(kModeMessages)) {
    std::fprintf(stderr, "ERROR: %s\n", message.c_str());
  } else if (commandLine_.wants(kModeDebug)) {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

std::string Controller::TrustMessage() const {
  std::string message = strings_.Get(kTrustMessageFormat);
  // Only the first "%@" is replaced; a translation without one is used as it is.
  if (const std::size_t placeholder = message.find("%@"); placeholder != std::string::npos) {
    message.replace(placeholder, 2, hostName);
  }
  return message;
}

void Controller::Debug(const char* format, ...) const {
  if (!commandLine_.wants(kModeDebug)) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
}

bool Controller::CanShowDialog(const char* what) const {
  if (dialogs_ != nullptr) return true;
  // Names the stored problem text, or "no display" when there is none, as the reason no dialog can
  // appear.
  std::fprintf(stderr, "certverify: %s, the %s cannot be shown\n",
               dialogsProblem_.empty() ? "no display" : dialogsProblem_.c_str(), what);
  return false;
}

}  // namespace certverify
