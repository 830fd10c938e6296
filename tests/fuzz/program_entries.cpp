// Entries for the programs' own readers: certverify's device URI and pin file, and
// print-dialog's settings.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "certverify/certificate_pins.h"
#include "certverify/printer_uri.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "host/settings_json.h"

namespace fuzz {
namespace {

bool SameTicket(const pf::PrintSettingsTicket& a, const pf::PrintSettingsTicket& b) {
  if (a.ppd != b.ppd || a.items.size() != b.items.size()) return false;
  for (auto i = a.items.begin(), j = b.items.begin(); i != a.items.end(); ++i, ++j) {
    if (i->first != j->first || i->second.value != j->second.value) return false;
  }
  return true;
}

}  // namespace

int SplitPrinterURIEntry(const std::uint8_t* data, std::size_t size) {
  // The URI is a zero-ended text; what follows a zero byte is never read.
  const std::string uri(AsText(data, size));
  const std::string text = uri.substr(0, std::min(uri.find('\0'), certverify::kMaxURILength));
  // A part the routine did not write still holds a zero byte, which no written part can.
  const std::string unset("\0unset", 6);
  std::string scheme = unset, userPart = unset, host = unset, resource = unset;
  std::int32_t port = -1;
  certverify::SplitPrinterURI(uri.c_str(), &scheme, &userPart, &host, &port, &resource);
  Check(scheme.size() <= certverify::kMaxSchemeLength && userPart.size() <= certverify::kMaxURIPartLength &&
            host.size() <= certverify::kMaxURIPartLength && resource.size() <= certverify::kMaxURIPartLength,
        "every part within its length");
  Check(scheme != unset && userPart != unset && host != unset && resource != unset, "every part written");
  Check(port >= 0, "a port is never negative");
  Check(host.find('/') == std::string::npos, "a host holds no slash");
  // The parts are pieces of the text, except for the defaults filled in.
  Check(text.find(host) != std::string::npos && text.find(userPart) != std::string::npos,
        "host and user from the text");
  Check(resource == "/" || text.find(resource) != std::string::npos, "the resource from the text");
  Check(scheme == "http" || scheme == "ipp" || text.starts_with(scheme), "the scheme from the text");
  return 0;
}

int PinFileEntry(const std::uint8_t* data, std::size_t size) {
  const std::string text(AsText(data, size));
  std::vector<std::string> skipped;
  const certverify::CertificatePins pins = certverify::CertificatePins::Parse(text, "pins", &skipped);
  Check(skipped.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1,
        "at most one note per line");
  // Written and read again: the same text, the same lines skipped (a line is never lost).
  std::vector<std::string> again;
  const std::string written = pins.Text();
  Check(certverify::CertificatePins::Parse(written, "pins", &again).Text() == written, "written pins read back");
  Check(again.size() == skipped.size(), "the same lines skipped");
  return 0;
}

int SettingsJsonEntry(const std::uint8_t* data, std::size_t size) {
  pf::PrintSettingsTicket ticket;
  ticket.ppd["PageSize"] = "A4";
  ticket.items["com.example.kept"].value = "kept";
  const pf::PrintSettingsTicket before = ticket;
  std::string error;
  if (!vantorel::host::ParseSettingsJson(AsText(data, size), &ticket, &error)) {
    Check(!error.empty(), "refused settings say why");
    Check(SameTicket(ticket, before), "refused settings leave the ticket unchanged");
    return 0;
  }
  // The settings written out read back the same.
  const std::string written = vantorel::host::DumpJsonLine(vantorel::host::SettingsToJson(ticket));
  pf::PrintSettingsTicket again;
  Check(vantorel::host::ParseSettingsJson(written, &again, &error), "written settings read back");
  Check(SameTicket(again, ticket), "written settings read back the same");
  return 0;
}

}  // namespace fuzz
