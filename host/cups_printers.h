#pragma once
// Printers of a CUPS server, as print-dialog takes them: the destinations, a destination's PPD
// (fetched from the server, so any user can read it even when the installed file is private),
// device URI and model, and the device family its PPD names. The server is the one libcups
// finds: $CUPS_SERVER, else the client configuration.
#include <cups/ppd.h>

#include <optional>
#include <string>
#include <vector>

#include "host/cups_connection.h"
#include "platform/printing/print_session.h"

namespace vantorel::host {

struct CupsDestination {
  std::string name;        // the queue name, used as the queue identifier
  std::string model;       // printer-make-and-model
  std::string device_uri;  // as the server shows it to this user
  bool is_default = false;
};

// The server's destinations (instances left out), sorted by name. false with *error when the
// server cannot be reached or refuses.
bool ListCupsDestinations(std::vector<CupsDestination>* destinations, std::string* error);

// The destination `name`, or the default destination when `name` is empty: puts its PPD into
// the session and makes it the session's printer. false with *error when there is no such
// destination (or no default), or its PPD cannot be had.
bool OpenCupsDestination(const std::string& name, pf::PrintSession* session, CupsDestination* opened,
                         std::string* error);

// The device family a PPD is for: its "*VantorelFamily" keyword when it has one, else its
// manufacturer (Orvex: orvex; Talvic and the Talvic OEM brand TIVEN: talvic). nullopt when
// neither tells.
std::optional<std::string> FamilyOfPPD(ppd_file_t* ppd);

}  // namespace vantorel::host
