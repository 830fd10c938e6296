/*
 * Builds a CUPS print job from a print session and sends it as an IPP Print-Job request.
 * JobFromSettings merges the ticket's PPD dictionary with the PPD's non-default marks into a
 * name-sorted map, drops the names the request sets itself, and copies the ticket's copies, page
 * range and orientation. SubmitCupsJob checks option lengths and the document before it connects,
 * then adds the standard attributes and each option as text. The remaining functions decide
 * whether secret options would be visible to other local users through /proc.
 */
#include "host/cups_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "framework/secret_settings.h"
#include "framework/settings.h"
#include "host/cups_connection.h"
#include "host/settings_json.h"

// libcups 2.4 marks its PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace vantorel::host {
namespace {

constexpr char kJobNameItem[] = "com.apple.print.JobInfo.PMJobName";
constexpr char kInstallableGroup[] = "InstallableOptions";
constexpr int kPortrait = 3;   // IPP orientation-requested
constexpr int kLandscape = 4;

// The job attributes this code sets itself; settings of the same name do not go twice.
const std::set<std::string>& StandardAttributes() {
  // A function-local static, so the set is built once, on the first call.
  static const std::set<std::string> names = {"copies", "page-ranges", "orientation-requested", "job-name",
                                              "document-format", "requesting-user-name"};
  return names;
}

std::string JobTitle(pf::PrintSession& session, const std::filesystem::path& document) {
  const pf::PrintSettingsTicket& ticket = session.ticket();
  // An empty job name counts as none and falls back to the document's file name: "/tmp/report.pdf"
  // gives "report.pdf".
  if (const auto it = ticket.items.find(kJobNameItem); it != ticket.items.end() && !it->second.value.empty()) {
    return it->second.value;
  }
  return document.filename().string();
}

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

}  // namespace

CupsJob JobFromSettings(pf::PrintSession& session, const std::string& printer,
                        const std::filesystem::path& document) {
  CupsJob job;
  job.printer = printer;
  job.document = document;
  job.title = JobTitle(session, document);
  const pf::PrintSettingsTicket& ticket = session.ticket();
  // A std::map keeps names sorted and unique, which is what CupsJob::options promises.
  std::map<std::string, std::string> options(ticket.ppd.begin(), ticket.ppd.end());
  if (ppd_file_t* ppd = session.ppd()) {
    for (int g = 0; g < ppd->num_groups; ++g) {
      // Installed options describe the printer, not the job.
      if (std::strcmp(ppd->groups[g].name, kInstallableGroup) == 0) continue;
      for (int o = 0; o < ppd->groups[g].num_options; ++o) {
        const ppd_option_t& option = ppd->groups[g].options[o];
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword);
        // Options with no marked choice, or whose mark equals the PPD default, add nothing, so
        // only changed settings travel with the job.
        if (!marked || std::strcmp(marked->choice, option.defchoice) == 0) continue;
        options.emplace(option.keyword, marked->choice);  // a settings key of that name wins
      }
    }
  }
  for (const auto& [name, value] : options) {
    // Filtering here means a key named copies never becomes a second copies attribute next to the
    // one sent from job.copies.
    if (!StandardAttributes().count(name)) job.options.emplace_back(name, value);
  }
  job.copies = TicketCopies(ticket);
  job.pages = TicketPageRange(ticket);
  job.landscape = TicketLandscape(ticket);
  return job;
}

bool CheckDocument(const std::filesystem::path& document, std::string* error) {
  // Opened without waiting: a FIFO with no writer would otherwise hold the dialog for ever.
  const int fd = ::open(document.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *error = "cannot read the document " + QuotedForMessage(document.string()) + ": " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  // The type is read from the descriptor just opened rather than from the path again; a directory
  // or FIFO is refused here.
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  if (!regular) {
    *error = "cannot read the document " + QuotedForMessage(document.string()) + ": not a regular file";
    return false;
  }
  return true;
}

bool SubmitCupsJob(const CupsJob& job, int* job_id, std::string* error) {
  const std::string where = "printer " + QuotedForMessage(job.printer) + " on " + PrintServerName();
  // Lengths are checked before the document or the network is touched, and the message names the
  // setting but never its value.
  for (const auto& [name, value] : job.options) {
    if (value.size() > kMaxJobOptionValue) {
      *error = "cannot print to " + where + ": the setting " + QuotedForMessage(name) + " is longer than " +
               std::to_string(kMaxJobOptionValue) + " characters";
      return false;
    }
  }
  if (!CheckDocument(job.document, error)) return false;
  std::string reason;
  HttpConnection http = ConnectToPrintServer(&reason);
  if (!http) {
    *error = "cannot print to " + where + ": " + reason;
    return false;
  }
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   job.printer.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_AUTO);
  // Copies and page range are sent only when the ticket held valid values; orientation is always
  // sent, with portrait when landscape is off.
  if (job.copies) ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", *job.copies);
  if (job.pages) ippAddRange(request, IPP_TAG_JOB, "page-ranges", job.pages->first, job.pages->last);
  ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_ENUM, "orientation-requested", job.landscape ? kLandscape : kPortrait);
  for (const auto& [name, value] : job.options) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_TEXT, name.c_str(), nullptr, value.c_str());
  }
  const std::string resource = "/printers/" + job.printer;
  Ipp response(cupsDoFileRequest(http.get(), request, resource.c_str(), job.document.c_str()));  // frees request
  // Status codes above IPP_STATUS_OK_CONFLICTING are errors; a null response is refused even when
  // the status looks successful.
  if (cupsLastError() > IPP_STATUS_OK_CONFLICTING || !response) {
    *error = "the print server refused the job for " + where + ": " + cupsLastErrorString();
    return false;
  }
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  if (!id) {
    *error = "the print server took the job for " + where + " but gave no job id";
    return false;
  }
  *job_id = ippGetInteger(id, 0);
  return true;
}

bool ProcShowsOtherUsersProcesses(std::string_view mounts) {
  bool shows = true;  // no proc mount at /proc found: nothing hides them
  while (!mounts.empty()) {
    const auto end = mounts.find('\n');
    const std::string_view line = mounts.substr(0, end);
    // Advancing before parsing lets a last line that has no newline still be read.
    mounts = end == std::string_view::npos ? std::string_view() : mounts.substr(end + 1);
    // "proc /proc proc rw,nosuid,hidepid=invisible 0 0"; the last mount at /proc counts.
    std::vector<std::string_view> fields;
    // Splits on single spaces, so two spaces in a row give an empty field.
    for (std::size_t start = 0; start < line.size();) {
      const auto space = line.find(' ', start);
      fields.push_back(line.substr(start, space - start));
      if (space == std::string_view::npos) break;
      start = space + 1;
    }
    if (fields.size() < 4 || fields[1] != "/proc" || fields[2] != "proc") continue;
    // Reset at every proc mount on /proc, so only the options of the last one decide; a later
    // mount without hidepid turns the result back to true.
    shows = true;
    std::string_view options = fields[3];
    while (!options.empty()) {
      const auto comma = options.find(',');
      const std::string_view option = options.substr(0, comma);
      // Only hidepid=2 and hidepid=invisible hide processes; hidepid=1 and other values leave them
      // listed.
      if (option == "hidepid=2" || option == "hidepid=invisible") shows = false;
      options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
    }
  }
  return shows;
}

bool IsLocalPrintServer(std::string_view server) {
  // A socket path is local; otherwise any port is split off the host part first.
  if (server.starts_with('/')) return true;
  std::string_view host = server;
  if (host.starts_with('[')) {
    // "[::1]:631" gives "::1"; when there is no closing bracket, the rest of the name after '[' is
    // kept.
    host = host.substr(1, host.find(']') == std::string_view::npos ? host.size() : host.find(']') - 1);
  } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos && host.find(':') == colon) {
    host = host.substr(0, colon);
  }
  // Any 127.x address counts as loopback; every other name, including this machine's own host
  // name, counts as not local.
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}

std::optional<std::string> JobExposureWarning(const CupsJob& job, std::string_view server, std::string_view mounts) {
  const bool secret = std::any_of(job.options.begin(), job.options.end(),
                                  [](const auto& option) { return IsSecretSettingsKey(option.first); });
  // All three conditions must hold; when no option key is secret, the server and the mounts are
  // never examined.
  if (!secret || !IsLocalPrintServer(server) || !ProcShowsOtherUsersProcesses(mounts)) return std::nullopt;
  return "the job's options carry credentials, and while it prints other users of this machine can read them "
         "(the print server's filters get them on their command line); mount /proc with hidepid=invisible to "
         "hide them";
}

}  // namespace vantorel::host
