#pragma once
// What the host's General pane keeps in the print settings. Copies, page range and orientation
// are top-level items of the ticket, as the printing manager keeps them; paper size and
// two-sided printing are PPD options and so live in the PPD dictionary under their keywords.
#include <optional>
#include <string>

#include "platform/printing/print_session.h"

namespace vantorel::host {

inline constexpr char kCopiesItem[] = "com.apple.print.PrintSettings.PMCopies";        // "1" ...
inline constexpr char kFirstPageItem[] = "com.apple.print.PrintSettings.PMFirstPage";  // absent: all pages
inline constexpr char kLastPageItem[] = "com.apple.print.PrintSettings.PMLastPage";
inline constexpr char kOrientationItem[] = "com.apple.print.PageFormat.PMOrientation";  // "1" portrait, "2" landscape
inline constexpr char kPageSizeOption[] = "PageSize";
inline constexpr char kDuplexOption[] = "Duplex";

inline constexpr int kMaxCopies = 9999;
inline constexpr int kMaxPage = 99999;

struct PageRange {
  int first = 1;
  int last = 1;
  bool operator==(const PageRange&) const = default;
};

// "" is every page; "N" and "N-M" with 1 <= N <= M <= kMaxPage (spaces around the numbers are
// allowed). nullopt for anything else, *all set to whether the text meant every page.
std::optional<PageRange> ParsePageRange(const std::string& text, bool* all);
// A whole number of copies from 1 to kMaxCopies (spaces around it allowed).
std::optional<int> ParseCopies(const std::string& text);
std::string PageRangeText(const std::optional<PageRange>& range);

// What the ticket holds; out-of-range or malformed items count as absent.
std::optional<int> TicketCopies(const pf::PrintSettingsTicket& ticket);
std::optional<PageRange> TicketPageRange(const pf::PrintSettingsTicket& ticket);
bool TicketLandscape(const pf::PrintSettingsTicket& ticket);

}  // namespace vantorel::host
