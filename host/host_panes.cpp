/*
 * Two built-in print-dialog panes made from the session's PPD: a General pane (copies, pages,
 * paper, orientation, duplex) and a Printer Options pane with one popup per remaining PPD option.
 * Each pane builds its controls in Initialize and then fills them from the ticket. Sync copies
 * values between the ticket's items or PPD choices and the controls in either direction.
 * GetSummaryText turns the controls' current values into title/summary rows, Open shows PPD
 * conflicts, and General's Close refuses unreadable copies or pages with a stop alert. The Make
 * functions wrap each pane in a LoadedPane with its record.
 */
#include "host/host_panes.h"

#include <algorithm>
#include <cstring>

#include "framework/controls.h"
#include "framework/status_codes.h"
#include "host/general_settings.h"
#include "host/ppd_popups.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"  // libcups 2.4's PPD interface

namespace vantorel::host {
namespace {

// Used as the record's max_vertical; the width limit comes from kPaneMaxHorizontal.
constexpr std::uint32_t kPaneHeight = 380;
constexpr char kInstallableGroup[] = "InstallableOptions";
// The Printer Options pane also skips it, so it never gets a popup of its own.
constexpr char kPageRegionOption[] = "PageRegion";  // follows PageSize; no dialog shows it

// Each row pairs a label ID with its control's ID, combined with kGeneralSignature to form a
// ControlID.
enum GeneralControl : std::int32_t {
  kCopiesLabelID = 10, kCopiesID = 11,
  kPagesLabelID = 20, kPagesID = 21, kPagesHintID = 22,
  kPaperLabelID = 30, kPaperID = 31,
  kOrientationLabelID = 40, kOrientationID = 41,
  kDuplexLabelID = 50, kDuplexID = 51,
};
// Printer option popups and labels are numbered from these bases by row: row 3 gets popup 4 and
// label 1004.
constexpr std::int32_t kFirstOptionPopupID = 1;
constexpr std::int32_t kFirstOptionLabelID = 1001;
constexpr std::int32_t kNoOptionsID = 999;

// Claims default to none; the creator and horizontal limit are the same for both panes.
PaneRecord HostRecord(const std::string& pane, const std::string& title, std::vector<std::string> claims = {}) {
  PaneRecord record;
  record.pane = pane;
  record.title = title;
  record.claimed_options = std::move(claims);
  record.creator = kPaneCreator;
  record.max_horizontal = kPaneMaxHorizontal;
  record.max_vertical = kPaneHeight;
  return record;
}

// Gives nullptr when creation fails, which Initialize treats as a failed pane.
pf::ControlRef MakeField(pf::ControlRef parent, pf::ControlID id, int row, std::int16_t width) {
  pf::ControlSpec spec;
  spec.kind = pf::ControlKind::kEditText;
  spec.id = id;
  spec.bounds = RowControlBounds(row, width);
  pf::ControlRef control = nullptr;
  return pf::CreateControlFromSpec(parent, spec, &control) == pf::noErr ? control : nullptr;
}

// A null field is ignored, so callers need not check for failed creation.
void SetFieldText(pf::ControlRef field, const std::string& text) {
  if (field) SetEditTextCFString(field, &text, true);
}

// A null field reads as empty text.
std::string FieldText(pf::ControlRef field) { return field ? field->text() : std::string(); }

pf::TicketItem Item(std::string value) {
  pf::TicketItem item;
  item.value = std::move(value);
  return item;
}

// If the alert cannot be created nothing is shown, but the caller still refuses the close; the
// button hit is not used.
void StopAlert(const std::string& message) {
  pf::DialogRef alert;
  if (pf::CreateStandardAlert(pf::kAlertStopAlert, message, nullptr, nullptr, &alert) != pf::noErr) return;
  pf::DialogItemIndex hit = 0;
  pf::RunStandardAlert(alert, nullptr, &hit);
}

// Moves each row into two parallel vectors in order, replacing their old contents; always returns
// 0.
OSStatus SummaryOf(std::vector<std::pair<std::string, std::string>> rows, std::vector<std::string>* titles,
                   std::vector<std::string>* summaries) {
  titles->clear();
  summaries->clear();
  for (auto& [title, value] : rows) {
    titles->push_back(std::move(title));
    summaries->push_back(std::move(value));
  }
  return 0;
}

class GeneralPane : public BuiltInPane {
 public:
  // Fails with kNoPPDRecord when there is no PPD or the copies, pages or orientation control could
  // not be made. Paper and duplex are PPD popups on rows 2 and 4.
  OSStatus Initialize(pf::Control* parent, pf::PrintSession& session) override {
    if (!session.ppd()) return kNoPPDRecord;
    MakeRowLabel(parent, {kGeneralSignature, kCopiesLabelID}, 0, "Copies");
    copies_ = MakeField(parent, {kGeneralSignature, kCopiesID}, 0, 60);
    MakeRowLabel(parent, {kGeneralSignature, kPagesLabelID}, 1, "Pages");
    pages_ = MakeField(parent, {kGeneralSignature, kPagesID}, 1, 100);
    pf::ControlSpec hint;
    hint.kind = pf::ControlKind::kStaticText;
    hint.id = {kGeneralSignature, kPagesHintID};
    hint.text = "empty for all pages, or 2 or 2-5";
    hint.bounds = RowControlBounds(1, 220);
    // Moves the hint 110 right so it sits after the 100-wide pages field on row 1, and 2 lower.
    hint.bounds.left = static_cast<std::int16_t>(hint.bounds.left + 110);
    hint.bounds.right = static_cast<std::int16_t>(hint.bounds.right + 110);
    hint.bounds.top = static_cast<std::int16_t>(hint.bounds.top + 2);
    pf::ControlRef made = nullptr;
    pf::CreateControlFromSpec(parent, hint, &made);
    popups_.Add(parent, kGeneralSignature, kPaperLabelID, kPaperID, 2, session.ppd(), kPageSizeOption);
    MakeRowLabel(parent, {kGeneralSignature, kOrientationLabelID}, 3, "Orientation");
    orientation_ = MakeRowPopup(parent, {kGeneralSignature, kOrientationID}, 3, {"Portrait", "Landscape"});
    popups_.Add(parent, kGeneralSignature, kDuplexLabelID, kDuplexID, 4, session.ppd(), kDuplexOption);
    if (!copies_ || !pages_ || !orientation_) return kNoPPDRecord;
    return Sync(session, kSyncSettingsToControls);
  }

  OSStatus Sync(pf::PrintSession& session, SyncDirection direction) override {
    pf::PrintSettingsTicket& ticket = session.ticket();
    if (direction == kSyncSettingsToControls) {
      // A ticket without copies shows 1; orientation value 2 is landscape and 1 is portrait.
      SetFieldText(copies_, std::to_string(TicketCopies(ticket).value_or(1)));
      SetFieldText(pages_, PageRangeText(TicketPageRange(ticket)));
      pf::SetControlValue(orientation_, TicketLandscape(ticket) ? 2 : 1);
      popups_.Read(ticket.ppd);
    } else if (direction == kSyncControlsToSettings) {
      // What cannot be read counts as the default (Close has said so already).
      ticket.items[kCopiesItem] = Item(std::to_string(ParseCopies(FieldText(copies_)).value_or(1)));
      bool all = false;
      // When the text gives no range (empty for all pages, or unreadable), both page items are
      // erased so the ticket carries no range.
      if (const std::optional<PageRange> pages = ParsePageRange(FieldText(pages_), &all)) {
        ticket.items[kFirstPageItem] = Item(std::to_string(pages->first));
        ticket.items[kLastPageItem] = Item(std::to_string(pages->last));
      } else {
        ticket.items.erase(kFirstPageItem);
        ticket.items.erase(kLastPageItem);
      }
      ticket.items[kOrientationItem] = Item(pf::GetControlValue(orientation_) == 2 ? "2" : "1");
      popups_.Write(&ticket.ppd);
    }
    return 0;
  }

  OSStatus GetSummaryText(std::vector<std::string>* titles, std::vector<std::string>* summaries) override {
    bool all = false;
    const std::optional<PageRange> pages = ParsePageRange(FieldText(pages_), &all);
    // Pages shows "All" for an empty field, else the range in normalized text; unreadable text is
    // shown as typed.
    std::vector<std::pair<std::string, std::string>> rows = {
        {"Copies", FieldText(copies_)},
        {"Pages", all ? "All" : pages ? PageRangeText(pages) : FieldText(pages_)},
        {"Orientation", pf::GetControlValue(orientation_) == 2 ? "Landscape" : "Portrait"},
    };
    for (auto& row : popups_.Summary()) rows.push_back(std::move(row));
    return SummaryOf(std::move(rows), titles, summaries);
  }

  OSStatus Open() override {
    popups_.ShowConflicts();
    return 0;
  }

  OSStatus Close() override {
    bool all = false;
    // Copies is checked first, so at most one alert appears per Close.
    if (!ParseCopies(FieldText(copies_))) {
      StopAlert("Copies must be a whole number from 1 to " + std::to_string(kMaxCopies) + ".");
      return kCloseRefused;
    }
    // An empty field sets `all` and is accepted even though no range parses.
    if (!ParsePageRange(FieldText(pages_), &all) && !all) {
      StopAlert("Pages must be empty (all pages), one page number, or a range such as 2-5.");
      return kCloseRefused;
    }
    return 0;
  }

 private:
  pf::ControlRef copies_ = nullptr;
  pf::ControlRef pages_ = nullptr;
  pf::ControlRef orientation_ = nullptr;
  PPDPopups popups_;
};

class PrinterOptionsPane : public BuiltInPane {
 public:
  explicit PrinterOptionsPane(std::vector<std::string> claimed) : claimed_(std::move(claimed)) {}

  OSStatus Initialize(pf::Control* parent, pf::PrintSession& session) override {
    ppd_file_t* ppd = session.ppd();
    if (!ppd) return kNoPPDRecord;
    std::vector<std::string> shown;
    // Options in the installable group are skipped, as are PageRegion and any keyword claimed by
    // another pane.
    for (int g = 0; g < ppd->num_groups; ++g) {
      if (std::strcmp(ppd->groups[g].name, kInstallableGroup) == 0) continue;
      for (int o = 0; o < ppd->groups[g].num_options; ++o) {
        const std::string keyword = ppd->groups[g].options[o].keyword;
        if (keyword != kPageRegionOption && !ClaimsOption(claimed_, keyword)) shown.push_back(keyword);
      }
    }
    // More options than fit in one column make the popups lay out in columns.
    const bool columns = shown.size() > static_cast<std::size_t>(kRowsPerColumn);
    int row = 0;
    for (const std::string& keyword : shown) {
      // The row advances only when Add made a popup, so rows and IDs have no gaps for options that
      // were skipped.
      if (popups_.Add(parent, kPrinterOptionsSignature, kFirstOptionLabelID + row, kFirstOptionPopupID + row, row, ppd,
                      keyword, columns)) {
        ++row;
      }
    }
    // With no popups at all, a single 400-wide note on row 0 takes their place.
    if (popups_.empty()) {
      pf::ControlSpec none;
      none.kind = pf::ControlKind::kStaticText;
      none.id = {kPrinterOptionsSignature, kNoOptionsID};
      none.text = "This printer has no other options.";
      none.bounds = RowLabelBounds(0);
      none.bounds.right = 400;
      pf::ControlRef made = nullptr;
      pf::CreateControlFromSpec(parent, none, &made);
    }
    // Like General, it ends by filling the popups from the ticket's PPD choices.
    return Sync(session, kSyncSettingsToControls);
  }

  OSStatus Sync(pf::PrintSession& session, SyncDirection direction) override {
    if (direction == kSyncSettingsToControls) popups_.Read(session.ticket().ppd);
    if (direction == kSyncControlsToSettings) popups_.Write(&session.ticket().ppd);
    return 0;
  }

  OSStatus GetSummaryText(std::vector<std::string>* titles, std::vector<std::string>* summaries) override {
    return SummaryOf(popups_.Summary(), titles, summaries);
  }

  OSStatus Open() override {
    popups_.ShowConflicts();
    return 0;
  }

 private:
  std::vector<std::string> claimed_;
  PPDPopups popups_;
};

}  // namespace

bool IsHostPaneName(const std::string& pane) { return pane == kGeneralPane || pane == kPrinterOptionsPane; }

std::unique_ptr<LoadedPane> MakeGeneralPane() {
  // General claims page size, page region and duplex in its record, since it shows those itself.
  return LoadedPane::CreateBuiltIn(HostRecord(kGeneralPane, "General", {kPageSizeOption, kPageRegionOption, kDuplexOption}),
                                   std::make_unique<GeneralPane>());
}

std::unique_ptr<LoadedPane> MakePrinterOptionsPane(std::vector<std::string> claimed_options) {
  return LoadedPane::CreateBuiltIn(HostRecord(kPrinterOptionsPane, "Printer Options"),
                                   std::make_unique<PrinterOptionsPane>(std::move(claimed_options)));
}

}  // namespace vantorel::host
