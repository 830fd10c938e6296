#pragma once
// The panes of the print dialog itself, shown around the device panes: "General" first (copies,
// page range, paper size, orientation, two-sided printing when the PPD has Duplex) and
// "PrinterOptions" last (every PPD option that no pane in the dialog claims, installed options left
// out). They exist only in a dialog (a script or the window): without one, what they would
// write comes from the settings given.
//
// General, signature 'prgn':  11 copies (edit text), 21 pages (edit text: empty for all, "N" or
//   "N-M"), 31 paper size (PageSize), 41 orientation (Portrait, Landscape), 51 two-sided (Duplex);
//   labels 10, 20, 30, 40, 50.
// PrinterOptions, signature 'prop': popup 1 + n and its label 1001 + n for the n-th option in PPD
//   order (n from 0); static text 999 when there is none.
#include <memory>
#include <string>
#include <vector>

#include "host/pane_host.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel::host {

inline constexpr char kGeneralPane[] = "General";
inline constexpr char kPrinterOptionsPane[] = "PrinterOptions";
inline constexpr pf::OSType kGeneralSignature = pf::FourCC("prgn");
inline constexpr pf::OSType kPrinterOptionsSignature = pf::FourCC("prop");

bool IsHostPaneName(const std::string& pane);

// General's record claims the PPD options it shows (PageSize, PageRegion, Duplex).
std::unique_ptr<LoadedPane> MakeGeneralPane();
// `claimed_options`: what the other panes in the dialog show themselves (their records'
// claimed_options), which Printer Options leaves out.
std::unique_ptr<LoadedPane> MakePrinterOptionsPane(std::vector<std::string> claimed_options);

}  // namespace vantorel::host
