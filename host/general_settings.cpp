/*
 * Parses and formats the dialog's copy count and page range, both from typed text and from the
 * print settings ticket, within kMaxPage and kMaxCopies. All parsing goes through one strict
 * whole-number check that allows only surrounding spaces.
 */
#include "host/general_settings.h"

#include <charconv>

namespace vantorel::host {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A whole decimal number in [low, high].
std::optional<int> Number(std::string_view text, int low, int high) {
  text = Trimmed(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // " 12 " gives 12; "12a", "+3", an empty text and any number outside [low, high] give nullopt.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> ItemNumber(const pf::PrintSettingsTicket& ticket, const char* key, int low, int high) {
  const auto it = ticket.items.find(key);
  return it == ticket.items.end() ? std::nullopt : Number(it->second.value, low, high);
}

}  // namespace

std::optional<PageRange> ParsePageRange(const std::string& text, bool* all) {
  *all = Trimmed(text).empty();
  if (*all) return std::nullopt;
  const auto dash = text.find('-');
  const std::optional<int> first = Number(std::string_view(text).substr(0, dash), 1, kMaxPage);
  // "2-5" gives {2, 5} and "7" gives {7, 7}, while "5-2" or "-3" give nullopt.
  const std::optional<int> last =
      dash == std::string::npos ? first : Number(std::string_view(text).substr(dash + 1), 1, kMaxPage);
  if (!first || !last || *last < *first) return std::nullopt;
  return PageRange{*first, *last};
}

std::optional<int> ParseCopies(const std::string& text) { return Number(text, 1, kMaxCopies); }

std::string PageRangeText(const std::optional<PageRange>& range) {
  if (!range) return "";
  // The inverse of ParsePageRange: {7, 7} prints "7", and no range prints "", which parses back as
  // all pages.
  if (range->first == range->last) return std::to_string(range->first);
  return std::to_string(range->first) + "-" + std::to_string(range->last);
}

std::optional<int> TicketCopies(const pf::PrintSettingsTicket& ticket) {
  return ItemNumber(ticket, kCopiesItem, 1, kMaxCopies);
}

std::optional<PageRange> TicketPageRange(const pf::PrintSettingsTicket& ticket) {
  const std::optional<int> first = ItemNumber(ticket, kFirstPageItem, 1, kMaxPage);
  const std::optional<int> last = ItemNumber(ticket, kLastPageItem, 1, kMaxPage);
  // Both ticket items must be valid and in order, or the job gets no page range.
  if (!first || !last || *last < *first) return std::nullopt;
  return PageRange{*first, *last};
}

bool TicketLandscape(const pf::PrintSettingsTicket& ticket) {
  const auto it = ticket.items.find(kOrientationItem);
  // Only the exact value "2" counts as landscape; a missing item means portrait.
  return it != ticket.items.end() && it->second.value == "2";
}

}  // namespace vantorel::host
