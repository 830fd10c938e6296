#include "host/cups_job.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "framework/settings.h"
#include "host/cups_connection.h"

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
  static const std::set<std::string> names = {"copies", "page-ranges", "orientation-requested", "job-name",
                                              "document-format", "requesting-user-name"};
  return names;
}

std::string JobTitle(pf::PrintSession& session, const std::filesystem::path& document) {
  const pf::PrintSettingsTicket& ticket = session.ticket();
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
  std::map<std::string, std::string> options(ticket.ppd.begin(), ticket.ppd.end());
  if (ppd_file_t* ppd = session.ppd()) {
    for (int g = 0; g < ppd->num_groups; ++g) {
      // Installed options describe the printer, not the job.
      if (std::strcmp(ppd->groups[g].name, kInstallableGroup) == 0) continue;
      for (int o = 0; o < ppd->groups[g].num_options; ++o) {
        const ppd_option_t& option = ppd->groups[g].options[o];
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option.keyword);
        if (!marked || std::strcmp(marked->choice, option.defchoice) == 0) continue;
        options.emplace(option.keyword, marked->choice);  // a settings key of that name wins
      }
    }
  }
  for (const auto& [name, value] : options) {
    if (!StandardAttributes().count(name)) job.options.emplace_back(name, value);
  }
  job.copies = TicketCopies(ticket);
  job.pages = TicketPageRange(ticket);
  job.landscape = TicketLandscape(ticket);
  return job;
}

bool SubmitCupsJob(const CupsJob& job, int* job_id, std::string* error) {
  const std::string where = "printer \"" + job.printer + "\" on " + PrintServerName();
  for (const auto& [name, value] : job.options) {
    if (value.size() > kMaxJobOptionValue) {
      *error = "cannot print to " + where + ": the setting " + name + " is longer than " +
               std::to_string(kMaxJobOptionValue) + " characters";
      return false;
    }
  }
  // Readable now, so that a missing document is said as such rather than as a server error.
  if (const int fd = ::open(job.document.c_str(), O_RDONLY | O_CLOEXEC); fd < 0) {
    *error = "cannot read the document " + job.document.string() + ": " + std::strerror(errno);
    return false;
  } else {
    ::close(fd);
  }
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
  if (job.copies) ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", *job.copies);
  if (job.pages) ippAddRange(request, IPP_TAG_JOB, "page-ranges", job.pages->first, job.pages->last);
  ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_ENUM, "orientation-requested", job.landscape ? kLandscape : kPortrait);
  for (const auto& [name, value] : job.options) {
    ippAddString(request, IPP_TAG_JOB, IPP_TAG_TEXT, name.c_str(), nullptr, value.c_str());
  }
  const std::string resource = "/printers/" + job.printer;
  Ipp response(cupsDoFileRequest(http.get(), request, resource.c_str(), job.document.c_str()));  // frees request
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

}  // namespace vantorel::host
