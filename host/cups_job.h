#pragma once
// A document submitted to a CUPS queue with the dialog's print settings: every key of the
// ticket's PPD dictionary and every PPD option chosen away from its default become job options,
// names and values exactly as written (text attributes, so no value is read as a number);
// copies, page range and orientation go as the standard job attributes.
#include <filesystem>
#include <optional>
#include <string>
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

// The job for `document` from the session's settings and PPD marks. Its title is the Job
// Control pane's job name when it wrote one, else the ticket's job name item, else the
// document's file name.
CupsJob JobFromSettings(pf::PrintSession& session, const std::string& printer,
                        const std::filesystem::path& document);

// Print-Job to the server libcups is configured for. The job id, or false with *error: one line
// that names the printer and the server's reason, and never an option's value.
bool SubmitCupsJob(const CupsJob& job, int* job_id, std::string* error);

}  // namespace vantorel::host
