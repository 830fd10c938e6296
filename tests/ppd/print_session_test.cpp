// The printing manager stand-in: ticket handles, ticket items and their locks, the printer and
// the session's PPD record.
#include "platform/printing/print_session.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "ppd_test_support.h"
#include "tests/support/scratch_folder.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using namespace pf;

// Two different client identifiers; the lock tests only need them to differ.
constexpr const char* kClient = "6F1C3F52-7E0D-4C83-9B0A-3C1D2E4F5A6B";
constexpr const char* kOtherClient = "A1B2C3D4-0000-4000-8000-123456789ABC";
// Item key used by the lock tests; its value is stored and read back as a plain string.
constexpr const char* kItem = "com.apple.print.PrintSettings.QuartzFilter";

// EXPECT_EQ rather than ASSERT_EQ lets this helper return a value. On failure handle stays 0,
// which UnknownHandlesFindNothing shows finds no ticket.
TicketHandle HandleOf(PrintSession& session) {
  std::int32_t handle = 0;
  EXPECT_EQ(PMSessionGetDataFromSession(&session, "PMPrintSettingsTicket", &handle), kPMNoError);
  return handle;
}

TEST(PrintSessionTicket, HandleLeadsBackToTheSessionsTicket) {
  PrintSession session;
  const TicketHandle handle = HandleOf(session);
  EXPECT_EQ(TicketFromHandle(handle), &session.ticket());
  // The returned dictionary is the ticket's own map, so a write through it shows up in
  // session.ticket().
  PPDDictionary* dict = PMTicketGetPPDDict(handle, 0, 0);
  ASSERT_EQ(dict, &session.ticket().ppd);
  (*dict)["ARCMode"] = "Gray";
  EXPECT_EQ(session.ticket().ppd.at("ARCMode"), "Gray");

  PrintSession other;
  // Each session gets its own handle, and the one-argument form of PMTicketGetPPDDict reaches the
  // same dictionary.
  EXPECT_NE(HandleOf(other), handle);
  EXPECT_EQ(PMTicketGetPPDDict(HandleOf(other)), &other.ticket().ppd);
}

TEST(PrintSessionTicket, HandleDiesWithItsSession) {
  std::optional<PrintSession> session(std::in_place);
  const TicketHandle handle = HandleOf(*session);
  // Destroying the session must drop its handle, so every later call with that number fails as for
  // an unknown handle.
  session.reset();
  EXPECT_EQ(TicketFromHandle(handle), nullptr);
  EXPECT_EQ(PMTicketGetPPDDict(handle), nullptr);
  EXPECT_EQ(PMTicketSetCFString(handle, kClient, kItem, "x"), kPMInvalidTicket);
  // A later session does not take over the old number.
  PrintSession next;
  EXPECT_NE(HandleOf(next), handle);
  EXPECT_EQ(TicketFromHandle(handle), nullptr);
}

TEST(PrintSessionTicket, UnknownHandlesFindNothing) {
  PrintSession session;  // so that the table is not empty
  // Zero, a negative, both int limits and a number past the live handle. Each must fail every
  // ticket call in the same way: lookups give null or false, and status calls give
  // kPMInvalidTicket.
  for (TicketHandle handle : {0, -1, INT_MIN, INT_MAX, HandleOf(session) + 1000}) {
    SCOPED_TRACE(handle);
    std::string value;
    EXPECT_EQ(TicketFromHandle(handle), nullptr);
    EXPECT_EQ(PMTicketGetPPDDict(handle), nullptr);
    EXPECT_EQ(PMTicketGetCFString(handle, 0, 0, kItem, &value), kPMInvalidTicket);
    EXPECT_FALSE(PMTicketContainsItem(handle, 0, 0, kItem));
    EXPECT_EQ(PMTicketSetCFString(handle, kClient, kItem, "x"), kPMInvalidTicket);
    EXPECT_FALSE(PMTicketIsItemLocked(handle, kItem));
    EXPECT_EQ(PMTicketUnlockItem(handle, kClient, kItem), kPMInvalidTicket);
  }
}

TEST(PrintSessionTicket, SessionWithoutDataAnswersNoTicket) {
  PrintSession session;
  std::int32_t handle = 77;
  // Only the PMPrintSettingsTicket key on a session that has a ticket yields a handle. Another
  // key, a null session or a session whose ticket is switched off all fail, and handle keeps its
  // 77, showing nothing was written.
  EXPECT_NE(PMSessionGetDataFromSession(&session, "PMPageFormatTicket", &handle), kPMNoError);
  EXPECT_NE(PMSessionGetDataFromSession(nullptr, "PMPrintSettingsTicket", &handle), kPMNoError);
  session.set_has_ticket(false);
  EXPECT_NE(PMSessionGetDataFromSession(&session, "PMPrintSettingsTicket", &handle), kPMNoError);
  EXPECT_EQ(handle, 77);
}

TEST(PrintSessionTicket, SetStoresAndLocksAgainstOtherClients) {
  PrintSession session;
  const TicketHandle t = HandleOf(session);
  std::string value;
  // Before any set, the item is absent, and a get reports an error.
  EXPECT_NE(PMTicketGetCFString(t, 0, 0, kItem, &value), kPMNoError);
  EXPECT_FALSE(PMTicketContainsItem(t, 0, 0, kItem));

  // A set without the lock argument stores the value and locks the item to the setting client.
  ASSERT_EQ(PMTicketSetCFString(t, kClient, kItem, "file:///a.qfilter"), kPMNoError);
  EXPECT_TRUE(PMTicketContainsItem(t, 0, 0, kItem));
  EXPECT_TRUE(PMTicketIsItemLocked(t, kItem));
  ASSERT_EQ(PMTicketGetCFString(t, 0, 0, kItem, &value), kPMNoError);
  EXPECT_EQ(value, "file:///a.qfilter");

  // The locking client may write again; another client may not, and changes nothing.
  EXPECT_EQ(PMTicketSetCFString(t, kClient, kItem, "file:///b.qfilter"), kPMNoError);
  EXPECT_EQ(PMTicketSetCFString(t, kOtherClient, kItem, "file:///c.qfilter"), kPMItemIsLocked);
  // Removal is refused while the item is locked, even without a client argument.
  EXPECT_EQ(PMTicketRemoveItem(t, kItem), kPMItemIsLocked);
  PMTicketGetCFString(t, 0, 0, kItem, &value);
  EXPECT_EQ(value, "file:///b.qfilter");

  // Unlocking, by any client, lets the next set through.
  EXPECT_EQ(PMTicketUnlockItem(t, kOtherClient, kItem), kPMNoError);
  EXPECT_FALSE(PMTicketIsItemLocked(t, kItem));
  // After the unlock, a set by the other client succeeds and locks the item again, now under that
  // client.
  EXPECT_EQ(PMTicketSetCFString(t, kOtherClient, kItem, "file:///c.qfilter"), kPMNoError);
  EXPECT_TRUE(PMTicketIsItemLocked(t, kItem));
  PMTicketGetCFString(t, 0, 0, kItem, &value);
  EXPECT_EQ(value, "file:///c.qfilter");
}

TEST(PrintSessionTicket, UnlockedItemsAndMissingItems) {
  PrintSession session;
  const TicketHandle t = HandleOf(session);
  // The trailing false stores the item without locking it, so a second client may overwrite it.
  ASSERT_EQ(PMTicketSetCFString(t, kClient, "vantorel.print.PrintSettings.colorAdjust.on", "1", false), kPMNoError);
  EXPECT_FALSE(PMTicketIsItemLocked(t, "vantorel.print.PrintSettings.colorAdjust.on"));
  EXPECT_EQ(PMTicketSetCFString(t, kOtherClient, "vantorel.print.PrintSettings.colorAdjust.on", "0"), kPMNoError);
  // Unlocking an absent key gives kPMKeyNotFound, while unlocking a present but unlocked key still
  // succeeds.
  EXPECT_EQ(PMTicketUnlockItem(t, kClient, "no.such.item"), kPMKeyNotFound);
  EXPECT_EQ(PMTicketUnlockItem(t, kClient, "vantorel.print.PrintSettings.colorAdjust.on"), kPMNoError);
  EXPECT_EQ(PMTicketRemoveItem(t, "vantorel.print.PrintSettings.colorAdjust.on"), kPMNoError);
  EXPECT_FALSE(PMTicketContainsItem(t, 0, 0, "vantorel.print.PrintSettings.colorAdjust.on"));
  // An empty client identifier is rejected as an invalid parameter.
  EXPECT_EQ(PMTicketSetCFString(t, "", kItem, "x"), kPMInvalidParameter);
}

TEST(PrintSessionPrinter, MissingAndPresentPrinter) {
  PrintSession session;
  PMPrinter printer = nullptr;
  // With no printer set, the call gives kPMNoPrinter and printer stays null. Both accessors accept
  // that null: one returns null and the other fails.
  EXPECT_EQ(PMSessionGetCurrentPrinter(&session, &printer), kPMNoPrinter);
  EXPECT_EQ(PMPrinterGetID(printer), nullptr);
  std::string uri;
  EXPECT_NE(PMPrinterCopyDeviceURI(printer, &uri), kPMNoError);

  // set_printer takes an identifier and a device URI, and both come back unchanged through the
  // accessors.
  session.set_printer(Printer{"Orvex_MX_4170", "ipp://127.0.0.1:8631/printers/mx"});
  ASSERT_EQ(PMSessionGetCurrentPrinter(&session, &printer), kPMNoError);
  ASSERT_NE(PMPrinterGetID(printer), nullptr);
  EXPECT_EQ(*PMPrinterGetID(printer), "Orvex_MX_4170");
  ASSERT_EQ(PMPrinterCopyDeviceURI(printer, &uri), kPMNoError);
  EXPECT_EQ(uri, "ipp://127.0.0.1:8631/printers/mx");

  // An empty device URI counts as no URI: the copy fails even though a printer is present.
  session.set_printer(Printer{"Queue", ""});
  ASSERT_EQ(PMSessionGetCurrentPrinter(&session, &printer), kPMNoError);
  EXPECT_NE(PMPrinterCopyDeviceURI(printer, &uri), kPMNoError);
}

TEST(PrintSessionPPD, OpenMarksTheDefaults) {
  PrintSession session;
  // There is no record before OpenPPD, and a null session yields null.
  EXPECT_EQ(GetPPDRefFromSession(&session), nullptr);
  EXPECT_EQ(GetPPDRefFromSession(nullptr), nullptr);
  std::string error;
  ASSERT_TRUE(session.OpenPPD(ppdtest::SamplePPD("orvex-sample.ppd").string(), &error)) << error;
  ppd_file_t* ppd = GetPPDRefFromSession(&session);
  ASSERT_NE(ppd, nullptr);
  EXPECT_STREQ(ppd->modelname, "Orvex MX-4170");
  // OpenPPD marks the PPD's defaults, so the sample's default choices read as marked.
  EXPECT_TRUE(ppdIsMarked(ppd, "Option8", "Installed"));
  EXPECT_TRUE(ppdIsMarked(ppd, "ARwmColor", "Red"));
}

TEST(PrintSessionPPD, MalformedFilesGiveAClearError) {
  test_support::ScratchFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;  // part of the message
    int line;            // 0: no line number in the message
  };
  const Case cases[] = {
      {"empty.ppd", "", "Missing PPD-Adobe-4.x header", 0},
      {"not-a-ppd.ppd", "Hello, printer\n*ModelName: \"X\"\n", "Missing asterisk in column 1", 1},
      {"nested-group.ppd", ppdtest::MinimalPPD("ISOLatin1", "*OpenGroup: Color\n*OpenGroup: Watermarks\n"),
       "OpenGroup without a CloseGroup first", 8},
      {"bad-constraint.ppd", ppdtest::MinimalPPD("ISOLatin1", "*UIConstraints: *ARCMode\n"), "Bad UIConstraints", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir.Write(c.name, c.bytes);
    PrintSession session;
    std::string error;
    // A failed open leaves no record, and the message must include the file path as well as the
    // reason.
    EXPECT_FALSE(session.OpenPPD(path.string(), &error));
    EXPECT_EQ(GetPPDRefFromSession(&session), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    if (c.line > 0) {
      EXPECT_NE(error.find("(line " + std::to_string(c.line) + ")"), std::string::npos) << error;
    }
  }

  PrintSession session;
  std::string error;
  // A path that does not exist fails with an open error instead of a parse reason.
  EXPECT_FALSE(session.OpenPPD((dir.path() / "missing.ppd").string(), &error));
  EXPECT_NE(error.find("Unable to open PPD file"), std::string::npos) << error;
}

TEST(PrintSessionPPD, FailedOpenKeepsThePreviousRecord) {
  test_support::ScratchFolder dir;
  PrintSession session;
  std::string error;
  ASSERT_TRUE(session.OpenPPD(ppdtest::SamplePPD("talvic-standard.ppd").string(), &error)) << error;
  ppd_file_t* before = GetPPDRefFromSession(&session);
  // A failed open must not replace or free the record already held; the same pointer is still
  // returned.
  EXPECT_FALSE(session.OpenPPD(dir.Write("bad.ppd", "garbage").string(), &error));
  EXPECT_EQ(GetPPDRefFromSession(&session), before);
}

}  // namespace
