// The SOAP exchange against the simulated device, with the run loop on a manual clock.
#include <sys/stat.h>

#include <fstream>

#include "device/soap_exchange.h"
#include "device/soap_reply.h"
#include "device/spool_file.h"
#include "tests/soap/device_fixture.h"
#include "tools/mfp-device/device_replies.h"

namespace {

using device::SendSoapRequest;
using device::SoapContext;
using device::SoapDeliverable;
using mfpdevice::Scenario;
using soaptest::ExchangeTest;
using soaptest::PaneRecord;
using soaptest::RecordingPane;
using soaptest::SourceResource;

// The second folder is password-protected; tests compare replies against ReplyDocument built from
// this same scenario.
Scenario TwoFolders() {
  Scenario scenario;
  scenario.folders = std::vector<mfpdevice::Folder>{{"Sales", false, true}, {"Board", true, true}};
  return scenario;
}

class SoapExchange : public ExchangeTest {
 protected:
  // Writes "<ListFiles/>" padded with spaces to exactly size bytes, so 8192 and 8193 sit on either
  // side of the body limit.
  std::filesystem::path WriteDocument(std::size_t size) {
    std::filesystem::path path = tmpdir_ / ("request-" + std::to_string(size) + ".xml");
    std::string body = "<ListFiles/>";
    body.resize(size, ' ');
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary) << body;
    return path;
  }
  // A pane counts as completed once any completion has been recorded, whether it succeeded or
  // failed.
  bool Completed(const PaneRecord& record) { return !record.completions.empty(); }
};

TEST_F(SoapExchange, PostsTheRequestDocumentWithTheDeviceHeaders) {
  auto* device = StartDevice(20, TwoFolders());
  ASSERT_NE(device, nullptr);
  const auto document = SourceResource("jobcontrol/listfiles2.xml");
  PaneRecord record;
  SoapDeliverable deliverable;
  SoapContext context(deliverable, RecordingPane(record, document));
  std::filesystem::path spool_path;
  // Stays empty unless the spool file existed on entry to kParsing, so a missing file fails the
  // 0600 check below.
  std::optional<mode_t> spool_mode;  // while the reply is parsed
  // Replaces the recording pane's state hook; on entry to kParsing the reply has been spooled and
  // the file has not yet been removed.
  context.pane.stateChanged = [&](device::SoapState, device::SoapState to) {
    if (to != device::SoapState::kParsing) return;
    spool_path = device::PrivateSpoolFolderPath() / context.spoolFileName();
    struct stat spool {};
    // lstat does not follow a link, and the 0777 mask keeps only the permission bits for
    // comparison.
    if (::lstat(spool_path.c_str(), &spool) == 0) spool_mode = spool.st_mode & 0777;
  };

  ASSERT_TRUE(SendSoapRequest("127.0.0.20", context));
  // The URL is built from the address, port 80 and the service path before any traffic has run.
  EXPECT_EQ(deliverable.lastUrl, "http://127.0.0.20:80/vantorel-mfp-srv");
  ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
  EXPECT_EQ(record.completions, std::vector<bool>{true});
  ASSERT_EQ(record.replies.size(), 1u);
  // The parser receives the device's document byte for byte.
  EXPECT_EQ(record.replies[0], mfpdevice::ReplyDocument(mfpdevice::Operation::ListFiles, TwoFolders()));

  auto requests = device->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/vantorel-mfp-srv");
  EXPECT_EQ(request.Header("SOAPAction"), "\"JcnwMtkvwgBrcyg\"");
  EXPECT_EQ(request.Header("Content-Type"), "application/soap; charset=\"utf-8\"");
  // The request goes out without an Expect header, so the body is not held back waiting for a
  // continue reply.
  EXPECT_FALSE(request.HasHeader("Expect"));
  std::ifstream in(document, std::ios::binary);
  // The posted body is the request document file as it is on disk.
  EXPECT_EQ(request.body, std::string(std::istreambuf_iterator<char>(in), {}));

  // The spool file sits in a folder only this user can enter.
  struct stat folder {};
  ASSERT_EQ(::lstat(device::PrivateSpoolFolderPath().c_str(), &folder), 0);
  EXPECT_TRUE(S_ISDIR(folder.st_mode));
  // Only the owner may read, write or enter the spool folder.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(spool_mode, 0600u);
  EXPECT_TRUE(spool_path.filename().string().starts_with("vwxyz")) << spool_path;
  // and is gone once the exchange is over.
  struct stat spool {};
  // lstat fails once the exchange has removed the spool file.
  EXPECT_NE(::lstat(spool_path.c_str(), &spool), 0);
  EXPECT_FALSE(context.spoolOpen());
  EXPECT_FALSE(context.running());

  // Without an address the last URL is asked again.
  ASSERT_TRUE(SendSoapRequest(nullptr, context));
  // The repeat reuses lastUrl, so the device sees a second request and the pane a second
  // completion.
  ASSERT_TRUE(PumpUntil([&] { return record.completions.size() == 2; }));
  EXPECT_EQ(record.completions[1], true);
  EXPECT_EQ(device->Requests().size(), 2u);
}

TEST_F(SoapExchange, RequestDocumentOverEightKilobytesGoesWithoutBody) {
  auto* device = StartDevice(21, TwoFolders());
  ASSERT_NE(device, nullptr);
  struct Case {
    std::filesystem::path document;
    bool sent;
  };
  // 8192 bytes are posted; 8193 bytes or a missing file go out with an empty body rather than no
  // request.
  const Case cases[] = {
      {WriteDocument(8192), true},
      {WriteDocument(8193), false},
      {tmpdir_ / "missing.xml", false},
  };
  for (const auto& c : cases) {
    PaneRecord record;
    SoapDeliverable deliverable;
    SoapContext context(deliverable, RecordingPane(record, c.document));
    std::size_t before = device->Requests().size();
    // Sending still starts for an oversized or missing document; only the body is dropped.
    ASSERT_TRUE(SendSoapRequest("127.0.0.21", context));
    ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
    auto requests = device->Requests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back().body.size(), c.sent ? 8192u : 0u) << c.document;
    // Content-Length follows what was actually sent, "0" when the body is dropped.
    EXPECT_EQ(requests.back().Header("Content-Length"), c.sent ? "8192" : "0");
    // The device's answer still decides: here a well-formed reply for an unknown request.
    EXPECT_EQ(record.completions, std::vector<bool>{true});
  }
}

// The device's pacing against the 20 s first-data and 5 s between-data time-outs.
struct Pacing {
  // Printed by PrintTo and used as the test name suffix.
  const char* name;
  int host;                     // the device's 127.0.0.<host>
  double firstData;             // clock seconds from the request to the first piece
  std::vector<double> gaps;     // clock seconds before each further piece
  bool succeeds;
  double endsAt;                // clock seconds from the request to the completion
};

// Lets gtest show the case's name instead of the struct's bytes.
void PrintTo(const Pacing& pacing, std::ostream* out) { *out << pacing.name; }

class SoapPacing : public SoapExchange, public ::testing::WithParamInterface<Pacing> {};

TEST_P(SoapPacing, TimeOutsFollowTheDataAsItArrives) {
  const Pacing& pacing = GetParam();
  const std::size_t pieces = pacing.gaps.size() + 1;
  Scenario scenario = TwoFolders();
  std::size_t size = mfpdevice::ReplyDocument(mfpdevice::Operation::ListFiles, scenario).size();
  // Ceiling division so the reply splits into the wanted number of pieces: a 1001-byte reply in 4
  // pieces gives chunkSize 251, so chunks of 251, 251, 251 and 248.
  scenario.chunkSize = (size + pieces - 1) / pieces;
  auto* device = StartPacedDevice(pacing.host, scenario);
  ASSERT_NE(device, nullptr);
  PaneRecord record;
  SoapDeliverable deliverable;
  SoapContext context(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
  const double start = clock().Now();
  ASSERT_TRUE(SendSoapRequest(device->address().c_str(), context));
  // Before any data the deadline is 20 s after the request.
  EXPECT_EQ(TimeoutAt(deliverable), start + 20.0);

  std::vector<double> waits{pacing.firstData};
  waits.insert(waits.end(), pacing.gaps.begin(), pacing.gaps.end());
  // waits holds the delay before the first piece followed by each gap; the loop stops once the
  // exchange has completed.
  for (std::size_t piece = 0; piece < waits.size() && !Completed(record); ++piece) {
    AdvanceClock(waits[piece]);
    // Advancing the clock may already have fired the time-out, and releasing more data would then
    // be pointless.
    if (Completed(record)) break;
    gate().Release();
    const double now = clock().Now();
    // Every piece but the last only moves the deadline; the last one completes the reply.
    if (piece + 1 < waits.size()) {
      // The piece has arrived when the time-out moved to 5 s from now.
      ASSERT_TRUE(PumpUntil([&] { return TimeoutAt(deliverable) == now + 5.0; })) << "piece " << piece;
    } else {
      ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
    }
  }
  // 30 s takes the clock past any deadline that can still be pending.
  if (!Completed(record)) AdvanceClock(30.0);  // a device that stopped answering
  ASSERT_EQ(record.completions.size(), 1u);
  EXPECT_EQ(record.completions[0], pacing.succeeds);
  // endsAt traced: 19 s then three 4 s gaps stays within each limit and ends at 31; 1 s then a 6 s
  // gap fails at 1 + 5 = 6; a first piece due at 21 s fails at 20.
  EXPECT_EQ(record.completionTimes[0] - start, pacing.endsAt);
  EXPECT_FALSE(context.running());
  // A negative TimeoutAt means the timer is parked.
  EXPECT_LT(TimeoutAt(deliverable), 0);  // parked
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SoapPacing,
    ::testing::Values(Pacing{"FirstAfter19ThenEvery4", 22, 19.0, {4.0, 4.0, 4.0}, true, 31.0},
                      Pacing{"PauseOf6BetweenPieces", 23, 1.0, {6.0, 1.0}, false, 6.0},
                      Pacing{"FirstAfter21", 24, 21.0, {1.0}, false, 20.0}),
    [](const auto& info) { return std::string(info.param.name); });

// How the device answers decides the outcome; the HTTP status does not.
struct Answer {
  const char* name;
  int host;
  // Edits the two-folder scenario before the device starts.
  std::function<void(Scenario&)> shape;
  bool succeeds;
  bool parsed;  // the reply reached the pane's parser
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class SoapAnswers : public SoapExchange, public ::testing::WithParamInterface<Answer> {};

// An unpaced device, so the reply flows without the gate being released.
TEST_P(SoapAnswers, EndTheExchange) {
  const Answer& answer = GetParam();
  Scenario scenario = TwoFolders();
  answer.shape(scenario);
  auto* device = StartDevice(answer.host, scenario);
  ASSERT_NE(device, nullptr);
  PaneRecord record;
  SoapDeliverable deliverable;
  SoapContext context(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
  ASSERT_TRUE(SendSoapRequest(device->address().c_str(), context));
  ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
  EXPECT_EQ(record.completions, std::vector<bool>{answer.succeeds});
  // An empty or garbage body reaches the parser and fails there; a reset or an oversized reply
  // fails before the parser is ever called.
  EXPECT_EQ(record.replies.size(), answer.parsed ? 1u : 0u);
  EXPECT_FALSE(context.running());
  EXPECT_FALSE(context.spoolOpen());
  EXPECT_LT(TimeoutAt(deliverable), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SoapAnswers,
    ::testing::Values(
        Answer{"EmptyBodyFailsInTheParser", 25, [](Scenario& s) { s.body = ""; }, false, true},
        Answer{"ErrorStatusWithGoodBodyIsParsed", 26, [](Scenario& s) { s.httpStatus = 500; }, true, true},
        Answer{"ChunkedPiecesAreJoined", 27, [](Scenario& s) { s.chunked = true; s.chunkSize = 50; }, true, true},
        Answer{"GarbageFailsInTheParser", 28, [](Scenario& s) { s.body = "\x01 <not xml"; }, false, true},
        Answer{"ConnectionResetFails", 29, [](Scenario& s) { s.resetAfterBytes = 100; }, false, false},
        Answer{"ResetOfChunkedReplyFails", 30,
               [](Scenario& s) { s.chunked = true; s.resetAfterBytes = 100; }, false, false},
        Answer{"OversizedReplyFails", 31,
               [](Scenario& s) { s.body = std::string(device::kMaxSoapReplyBytes + 1, ' '); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A redirect is followed with the same request, but only back to the device's own host: a
// redirect elsewhere would carry the request (and its credentials) to a host nobody chose, and
// bring back whatever that host answers. Another device listens there and must hear nothing.
TEST_F(SoapExchange, RedirectIsFollowedWithTheSameRequestToTheSameHostOnly) {
  struct Case {
    const char* what;
    int status;
    std::optional<std::string> location;  // none: the device's own moved service path
    bool followed;
  };
  // Suffix of ":80" and the moved service path, appended to the host part of each absolute
  // location.
  const std::string moved = std::string(":80") + mfpdevice::kMovedServicePath;
  // Followed: every redirect status back to the same host, a bare path and an upper-case scheme.
  // Refused: another host, a scheme-relative host, a user part whose real host is .46, another
  // scheme, and a location pointing back to the original path.
  const Case cases[] = {
      {"301 to itself", 301, {}, true},
      {"302 to itself", 302, {}, true},
      {"307 to itself", 307, {}, true},
      {"308 to itself", 308, {}, true},
      {"a path on itself", 307, mfpdevice::kMovedServicePath, true},
      {"itself in capitals", 307, "HTTP://127.0.0.32" + moved, true},
      {"another host", 307, "http://127.0.0.46" + moved, false},
      {"another host without scheme", 308, "//127.0.0.46" + moved, false},
      {"another host behind a user part", 301, "http://127.0.0.32@127.0.0.46" + moved, false},
      {"another scheme", 302, "ftp://127.0.0.32" + moved, false},
      {"an endless loop", 307, "http://127.0.0.32:80/vantorel-mfp-srv", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario scenario = TwoFolders();
    scenario.redirectStatus = c.status;
    scenario.redirectLocation = c.location;
    auto* device = StartDevice(32, scenario);
    // The .46 device is where every off-host location points.
    auto* elsewhere = StartDevice(46, TwoFolders());
    ASSERT_NE(device, nullptr);
    ASSERT_NE(elsewhere, nullptr);
    PaneRecord record;
    SoapDeliverable deliverable;
    SoapContext context(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
    ASSERT_TRUE(SendSoapRequest("127.0.0.32", context));
    ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
    EXPECT_EQ(record.completions, std::vector<bool>{c.followed});
    // No case may send anything to .46, whether it was refused or followed.
    EXPECT_TRUE(elsewhere->Requests().empty());
    auto requests = device->Requests();
    if (c.followed) {
      ASSERT_EQ(requests.size(), 2u);
      EXPECT_EQ(requests[1].path, mfpdevice::kMovedServicePath);
      EXPECT_EQ(requests[1].method, "POST");
      // The followed request repeats method, body and SOAPAction at the moved path.
      EXPECT_EQ(requests[1].body, requests[0].body);
      EXPECT_EQ(requests[1].Header("SOAPAction"), "\"JcnwMtkvwgBrcyg\"");
    } else {
      EXPECT_TRUE(record.replies.empty()) << "a redirect's own body is no reply";
      // Requests that keep coming back to the same path stop after at most 11.
      EXPECT_LE(requests.size(), 11u);
    }
    // Stops both devices so the next case can start them again at the same addresses.
    StopDevices();
  }
}

// Two exchanges at once that spool under the same name, as two print dialogs of one user each
// asking their device: neither disturbs the other's spool file, and each gets its own reply.
TEST_F(SoapExchange, ExchangesWithTheSameSpoolNameRunSideBySide) {
  Scenario one = TwoFolders();
  Scenario two;
  // Distinct folder lists let each reply be told apart from the other.
  two.folders = std::vector<mfpdevice::Folder>{{"Accounts", true, true}};
  ASSERT_NE(StartPacedDevice(45, one), nullptr);
  ASSERT_NE(StartPacedDevice(47, two), nullptr);
  PaneRecord firstRecord, secondRecord;
  SoapDeliverable firstDeliverable, secondDeliverable;  // as in two processes
  const auto document = SourceResource("jobcontrol/listfiles2.xml");
  // Both panes ask for the same spool name prefix "zyxwv".
  SoapContext first(firstDeliverable, RecordingPane(firstRecord, document, "zyxwv"));
  SoapContext second(secondDeliverable, RecordingPane(secondRecord, document, "zyxwv"));

  ASSERT_TRUE(SendSoapRequest("127.0.0.45", first));
  ASSERT_TRUE(SendSoapRequest("127.0.0.47", second));
  // The actual spool names differ even though the prefix is shared, and each still starts with it.
  EXPECT_NE(first.spoolFileName(), second.spoolFileName());
  for (const SoapContext* context : {&first, &second}) {
    EXPECT_TRUE(context->spoolFileName().starts_with("zyxwv")) << context->spoolFileName();
    // Each spool file exists as soon as its request is sent, before any data arrives.
    EXPECT_TRUE(std::filesystem::exists(device::PrivateSpoolFolderPath() / context->spoolFileName()));
  }
  gate().OpenAll();
  ASSERT_TRUE(PumpUntil([&] { return Completed(firstRecord) && Completed(secondRecord); }));
  EXPECT_EQ(firstRecord.completions, std::vector<bool>{true});
  EXPECT_EQ(secondRecord.completions, std::vector<bool>{true});
  ASSERT_EQ(firstRecord.replies.size(), 1u);
  ASSERT_EQ(secondRecord.replies.size(), 1u);
  EXPECT_EQ(firstRecord.replies[0], mfpdevice::ReplyDocument(mfpdevice::Operation::ListFiles, one));
  EXPECT_EQ(secondRecord.replies[0], mfpdevice::ReplyDocument(mfpdevice::Operation::ListFiles, two));
  // Once both exchanges are over, neither left a spool file behind.
  EXPECT_TRUE(std::filesystem::is_empty(device::PrivateSpoolFolderPath())) << "both spool files are gone";
}

TEST_F(SoapExchange, NoDeviceAtTheAddressFails) {
  PaneRecord record;
  SoapDeliverable deliverable;
  SoapContext context(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
  ASSERT_TRUE(SendSoapRequest("127.0.0.33", context));  // nothing listens there
  ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
  EXPECT_EQ(record.completions, std::vector<bool>{false});
  EXPECT_TRUE(record.replies.empty());
}

TEST_F(SoapExchange, StartFailureIsReportedOnTheNextTurn) {
  PaneRecord record;
  SoapDeliverable deliverable;
  SoapContext context(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
  // No last URL yet, then an address that makes no URL.
  for (const char* address : {static_cast<const char*>(nullptr), "10.1.2.3 bad"}) {
    record.completions.clear();
    // Sending fails at once: the context is not running and no timer was made.
    EXPECT_FALSE(SendSoapRequest(address, context));
    EXPECT_FALSE(context.running());
    EXPECT_FALSE(deliverable.timer());
    EXPECT_TRUE(record.completions.empty());  // the caller first sets its dialog busy
    // One turn of the loop delivers the false completion.
    loop().RunOnce(false);
    EXPECT_EQ(record.completions, std::vector<bool>{false});
  }
  // A failed start leaves lastUrl empty.
  EXPECT_EQ(deliverable.lastUrl, "");
}

TEST_F(SoapExchange, StaleTimeOutNeverFiresIntoANewExchange) {
  auto* device = StartPacedDevice(34, TwoFolders());  // holds its reply until released
  ASSERT_NE(device, nullptr);
  SoapDeliverable deliverable;
  PaneRecord first, second;
  SoapContext firstContext(deliverable, RecordingPane(first, SourceResource("jobcontrol/listfiles2.xml")));
  SoapContext secondContext(deliverable, RecordingPane(second, SourceResource("jobcontrol/listfiles2.xml")));
  const double start = clock().Now();

  ASSERT_TRUE(SendSoapRequest("127.0.0.34", firstContext));
  AdvanceClock(15.0);
  ASSERT_TRUE(SendSoapRequest("127.0.0.34", secondContext));  // replaces the first one's timer
  // The second request at 15 s moves the shared deadline to 15 + 20 = 35.
  EXPECT_EQ(TimeoutAt(deliverable), start + 35.0);
  // At 25 s the first exchange's own 20 s deadline has passed, and nothing fires into either pane.
  AdvanceClock(10.0);  // past the first exchange's 20 s
  EXPECT_TRUE(first.completions.empty());
  EXPECT_TRUE(second.completions.empty());
  AdvanceClock(15.0);
  EXPECT_TRUE(first.completions.empty());
  ASSERT_EQ(second.completions, std::vector<bool>{false});
  // The completion is stamped at the 35 s deadline, although the clock was advanced to 40.
  EXPECT_EQ(second.completionTimes[0], start + 35.0);

  // The ended exchange's timer stays parked; the next exchange gets its own full 20 s.
  AdvanceClock(3.0);
  // At 43 s the first context resends to its last URL, so its deadline is 63; at 62 nothing has
  // fired, and at 63 it fails.
  ASSERT_TRUE(SendSoapRequest(nullptr, firstContext));
  AdvanceClock(19.0);
  EXPECT_TRUE(first.completions.empty());
  AdvanceClock(1.0);
  ASSERT_EQ(first.completions, std::vector<bool>{false});
  EXPECT_EQ(first.completionTimes[0], start + 63.0);
  EXPECT_EQ(second.completions.size(), 1u);
}

TEST_F(SoapExchange, DestroyingTheContextEndsTheFetch) {
  auto* device = StartPacedDevice(35, TwoFolders());
  ASSERT_NE(device, nullptr);
  SoapDeliverable deliverable;
  PaneRecord record;
  auto context = std::make_unique<SoapContext>(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
  ASSERT_TRUE(SendSoapRequest("127.0.0.35", *context));
  ASSERT_TRUE(PumpUntil([&] { return !device->Requests().empty(); }));
  context.reset();  // the pane's Terminate while the fetch runs
  // Destroying the context also removes the deliverable's timer.
  EXPECT_FALSE(deliverable.timer());

  gate().OpenAll();   // the device now sends everything
  AdvanceClock(60.0);  // and any time-out would be long due
  // Neither the full reply nor a long-overdue time-out reaches the destroyed pane's record.
  EXPECT_TRUE(record.completions.empty());
  EXPECT_TRUE(record.replies.empty());
}

TEST_F(SoapExchange, UnsafeSpoolFolderFailsTheExchange) {
  auto* device = StartDevice(36, TwoFolders());
  ASSERT_NE(device, nullptr);
  // Another user could enter this folder: no reply is ever kept in it.
  std::filesystem::create_directory(device::PrivateSpoolFolderPath());
  // perms::all gives every user access to the folder.
  std::filesystem::permissions(device::PrivateSpoolFolderPath(), std::filesystem::perms::all);
  SoapDeliverable deliverable;
  PaneRecord record;
  SoapContext context(deliverable, RecordingPane(record, SourceResource("jobcontrol/listfiles2.xml")));
  // A nonzero result means CreateSpoolFile refused to create the file.
  EXPECT_NE(device::CreateSpoolFile(context, true), 0);
  // Sending still starts; the refusal only shows as a false completion.
  ASSERT_TRUE(SendSoapRequest("127.0.0.36", context));
  ASSERT_TRUE(PumpUntil([&] { return Completed(record); }));
  EXPECT_EQ(record.completions, std::vector<bool>{false});
  // Nothing was written into the folder other users can enter.
  EXPECT_TRUE(std::filesystem::is_empty(device::PrivateSpoolFolderPath()));

  // A symbolic link in its place is refused too.
  std::filesystem::remove_all(device::PrivateSpoolFolderPath());
  std::filesystem::create_directory(tmpdir_ / "elsewhere");
  std::filesystem::permissions(tmpdir_ / "elsewhere", std::filesystem::perms::owner_all);
  // The link's target is owner-only, yet a link standing in the folder's place is still refused.
  std::filesystem::create_directory_symlink(tmpdir_ / "elsewhere", device::PrivateSpoolFolderPath());
  EXPECT_NE(device::CreateSpoolFile(context, true), 0);
  // No file was created through the link.
  EXPECT_TRUE(std::filesystem::is_empty(tmpdir_ / "elsewhere"));
}

}  // namespace
