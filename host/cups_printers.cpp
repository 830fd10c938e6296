/*
 * Lists a CUPS server's queues and opens one for the dialog. Each call fetches the destinations
 * over a fresh connection, and a guard object frees them. The chosen queue's PPD is downloaded
 * into a private temporary folder and handed to the session. The PPD's family is worked out from a
 * keyword or from its manufacturer, and each public function reports failure through *error,
 * naming the server.
 */
#include "host/cups_printers.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "host/pane_host.h"
#include "host/settings_json.h"

// libcups 2.4 marks its PPD interface and cupsGetPPD3 deprecated; the panes are built on them.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace vantorel::host {
namespace {

// Owns the array that cupsGetDests2 fills, and frees it when the calling function returns, on
// success or on failure.
struct DestinationsFree {
  int count = 0;
  cups_dest_t* dests = nullptr;
  ~DestinationsFree() { cupsFreeDests(count, dests); }
};

std::string OptionOf(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

CupsDestination Describe(const cups_dest_t& dest) {
  return {dest.name, OptionOf(dest, "printer-make-and-model"), OptionOf(dest, "device-uri"), dest.is_default != 0};
}

// cupsGetDests2 answers 0 both for a server without queues and for one it could not ask.
bool GetDestinations(http_t* http, DestinationsFree* list, std::string* error) {
  list->count = cupsGetDests2(http, &list->dests);
  // A NOT_FOUND status with no destinations is read as a server with no queues, not as a failure.
  if (list->count == 0 && cupsLastError() > IPP_STATUS_OK_CONFLICTING && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    *error = "the print server " + PrintServerName() + " did not list its printers: " + cupsLastErrorString();
    return false;
  }
  return true;
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A folder of our own for the fetched PPD: libcups may put a symbolic link to the installed file
// at the path it is given, and that link, not the file, is what goes afterwards.
class FetchedPPD {
 public:
  FetchedPPD() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "print-dialog-ppd.XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the pattern string becomes the folder's name; on
    // failure folder_ stays empty and made() reports false.
    if (mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~FetchedPPD() {
    // Removes the file or link at path() first, because rmdir removes the folder only once it is
    // empty.
    if (folder_.empty()) return;
    ::unlink(path().c_str());
    ::rmdir(folder_.c_str());
  }
  bool made() const { return !folder_.empty(); }
  std::string path() const { return folder_ + "/printer.ppd"; }

 private:
  std::string folder_;
};

}  // namespace

bool ListCupsDestinations(std::vector<CupsDestination>* destinations, std::string* error) {
  HttpConnection http = ConnectToPrintServer(error);
  if (!http) return false;
  DestinationsFree list;
  if (!GetDestinations(http.get(), &list, error)) return false;
  destinations->clear();
  for (int i = 0; i < list.count; ++i) {
    // Entries with an instance name are left out so that each queue appears once.
    if (!list.dests[i].instance) destinations->push_back(Describe(list.dests[i]));
  }
  std::sort(destinations->begin(), destinations->end(),
            [](const CupsDestination& a, const CupsDestination& b) { return a.name < b.name; });
  return true;
}

bool OpenCupsDestination(const std::string& name, pf::PrintSession* session, CupsDestination* opened,
                         std::string* error) {
  HttpConnection http = ConnectToPrintServer(error);
  if (!http) return false;
  DestinationsFree list;
  if (!GetDestinations(http.get(), &list, error)) return false;
  // A null name asks libcups for the default destination.
  const cups_dest_t* dest = cupsGetDest(name.empty() ? nullptr : name.c_str(), nullptr, list.count, list.dests);
  if (!dest) {
    *error = name.empty() ? "the print server " + PrintServerName() + " has no default printer (give --printer NAME)"
                          : "no printer " + QuotedForMessage(name) + " on the print server " + PrintServerName();
    return false;
  }
  *opened = Describe(*dest);
  FetchedPPD fetched;
  if (!fetched.made()) {
    *error = "cannot make a temporary folder for the PPD of " + QuotedForMessage(opened->name);
    return false;
  }
  std::string path = fetched.path();
  // cupsGetPPD3 needs a writable, NUL-terminated buffer holding the path and may write the path it
  // used there, so the session opens the buffer, not path.
  std::vector<char> buffer(path.begin(), path.end());
  buffer.resize(path.size() + 1, '\0');
  time_t modified = 0;
  const http_status_t status = cupsGetPPD3(http.get(), opened->name.c_str(), &modified, buffer.data(), buffer.size());
  if (status != HTTP_STATUS_OK) {
    *error = "cannot get the PPD of printer \"" + opened->name + "\" from " + PrintServerName() + ": " +
             cupsLastErrorString();
    return false;
  }
  std::string reason;
  // The printer is set only after the PPD opens, so a failed open does not reach set_printer.
  if (!session->OpenPPD(buffer.data(), &reason)) {
    *error = "the PPD of printer \"" + opened->name + "\": " + reason;
    return false;
  }
  session->set_printer(pf::Printer{opened->name, opened->device_uri});
  return true;
}

std::optional<std::string> FamilyOfPPD(ppd_file_t* ppd) {
  if (!ppd) return std::nullopt;
  const auto known = [](const std::string& family) {
    const auto& families = KnownFamilies();
    return std::find(families.begin(), families.end(), family) != families.end();
  };
  // The keyword is accepted only when its lowercased value is one that KnownFamilies lists; an
  // unknown value falls through to the manufacturer.
  if (const ppd_attr_t* attr = ppdFindAttr(ppd, "VantorelFamily", nullptr); attr && attr->value) {
    const std::string family = Lowercase(attr->value);
    if (known(family)) return family;
  }
  // Manufacturer names are compared in lowercase, so differences in letter case do not matter, and
  // two of the names map to the same family.
  const std::string manufacturer = ppd->manufacturer ? Lowercase(ppd->manufacturer) : "";
  if (manufacturer == "orvex") return "orvex";
  if (manufacturer == "talvic" || manufacturer == "tiven") return "talvic";
  return std::nullopt;
}

}  // namespace vantorel::host
