#pragma once
// A document submitted to a CUPS queue with the dialog's print settings: every key of the
// ticket's PPD dictionary and every PPD option chosen away from its default become job options,
// names and values exactly as written (text attributes, so no value is read as a number);
// copies, page range and orientation go as the standard job attributes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/general_settings.h"
#include "platform/printing/print_session.h"

namespace vantorel::host {

// The longest text value an IPP job attribute can carry.
inline constexpr std::size_t kMaxJobOptionValue = 1023;

struct CupsJob {
  std::string printer;
  std::filesystem::path document;
  std::string title;
  std::vector<std::pair<std::string, std::string>> options;  // sorted by name, no name twice
  std::optional<int> copies;
  std::optional<PageRange> pages;
  bool landscape = false;
};

// The job for `document` from the session's settings and PPD marks. Its title is the ticket's
// job name item (Job Control writes its Job Name there), else the document's file name.
CupsJob JobFromSettings(pf::PrintSession& session, const std::string& printer,
                        const std::filesystem::path& document);

// Whether `document` is a regular file this process can read, so that a missing one is said as
// such rather than as a server error; false with *error (the path quoted) otherwise.
bool CheckDocument(const std::filesystem::path& document, std::string* error);

// Print-Job to the server libcups is configured for. The job id, or false with *error: one line
// that names the printer and the server's reason, and never an option's value.
bool SubmitCupsJob(const CupsJob& job, int* job_id, std::string* error);

// CUPS gives a job's options to its filters and back end on their command line, which /proc shows
// to every local user unless it is mounted with hidepid=invisible (or 2). `mounts` is the text of
// /proc/mounts; true when the proc mount at /proc does not hide other users' processes.
bool ProcShowsOtherUsersProcesses(std::string_view mounts);
// Whether a print server name (PrintServerName()) is on this machine: a socket, localhost or a
// loopback address.
bool IsLocalPrintServer(std::string_view server);
// The one line print-dialog says before it sends a job whose options carry secret values
// (framework/secret_settings.h) to a server on this machine where other users can read them;
// nullopt when there is nothing to say.
std::optional<std::string> JobExposureWarning(const CupsJob& job, std::string_view server, std::string_view mounts);

}  // namespace vantorel::host
