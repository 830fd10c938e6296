// The states of a SOAP exchange as a dialog sees them (state() and the pane's stateChanged),
// against the simulated device with the run loop on a manual clock.
#include <ostream>

#include "device/soap_exchange.h"
#include "device/soap_reply.h"
#include "tests/soap/device_fixture.h"

namespace device {
void PrintTo(SoapState state, std::ostream* out) { *out << SoapStateName(state); }
}  // namespace device

namespace {

using device::SendSoapRequest;
using device::SoapContext;
using device::SoapDeliverable;
using device::SoapState;
using enum device::SoapState;
using mfpdevice::Scenario;
using soaptest::ExchangeTest;
using soaptest::SourceResource;

using Trace = std::vector<SoapState>;

Scenario TwoFolders() {
  Scenario scenario;
  scenario.folders = std::vector<mfpdevice::Folder>{{"Sales", false, true}, {"Board", true, true}};
  return scenario;
}

// One pane instance: its context, every state it entered, and what its hooks saw.
struct TracedPane {
  explicit TracedPane(SoapDeliverable& deliverable, std::string spoolName = "vwxyz")
      : context(deliverable, Hooks(std::move(spoolName))) {}

  device::SoapPane Hooks(std::string spoolName) {
    device::SoapPane pane;
    pane.requestDocument = SourceResource("jobcontrol/listfiles2.xml");
    pane.spoolFileName = std::move(spoolName);
    pane.replyParser = [this](std::string reply) {
      parsedIn.push_back(context.state());
      return device::ParseSoapReply(reply).has_value();
    };
    pane.completion = [this](bool success) {
      completions.push_back(success);
      completedIn.push_back(context.state());
      completionTimes.push_back(pf::RunLoop::Main().Now());
    };
    pane.stateChanged = [this](SoapState from, SoapState to) {
      EXPECT_EQ(from, trace.empty() ? kIdle : trace.back());
      trace.push_back(to);
    };
    return pane;
  }

  Trace trace;
  Trace parsedIn, completedIn;
  std::vector<bool> completions;
  std::vector<double> completionTimes;
  SoapContext context;  // last: destroyed first
};

class SoapStates : public ExchangeTest {
 protected:
  bool PumpUntilState(const TracedPane& pane, SoapState state) {
    return PumpUntil([&] { return pane.context.state() == state; });
  }
};

// From the request to the end, for each way the device can answer. Every device holds its
// reply until the first piece is released, so the waiting state is seen before any data.
struct Path {
  const char* name;
  std::optional<std::function<void(Scenario&)>> device;  // nullopt: nothing listens
  Trace trace;
  bool succeeds;
};

TEST_F(SoapStates, EachAnswerTakesItsPath) {
  const Path paths[] = {
      {"accepted reply", [](Scenario&) {}, {kWaiting, kReceiving, kParsing, kDone}, true},
      {"rejected reply", [](Scenario& s) { s.body = "\x01 <not xml"; }, {kWaiting, kReceiving, kParsing, kFailed}, false},
      {"empty reply", [](Scenario& s) { s.body = ""; }, {kWaiting, kParsing, kFailed}, false},
      {"reset while receiving", [](Scenario& s) { s.chunkSize = 50; s.resetAfterBytes = 100; },
       {kWaiting, kReceiving, kFailed}, false},
      {"oversized reply", [](Scenario& s) { s.body = std::string(device::kMaxSoapReplyBytes + 1, ' '); },
       {kWaiting, kReceiving, kFailed}, false},
      {"nothing listening", std::nullopt, {kWaiting, kFailed}, false},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    StopDevices();
    if (path.device) {
      Scenario scenario = TwoFolders();
      (*path.device)(scenario);
      ASSERT_NE(StartPacedDevice(37, scenario), nullptr);
    }
    SoapDeliverable deliverable;
    TracedPane pane(deliverable);
    ASSERT_TRUE(SendSoapRequest("127.0.0.37", pane.context));
    EXPECT_EQ(pane.context.state(), kWaiting);
    EXPECT_TRUE(pane.context.spoolOpen());
    EXPECT_EQ(TimeoutAt(deliverable), clock().Now() + 20.0);

    gate().Release();  // the first piece
    ASSERT_TRUE(PumpUntil([&] { return pane.context.state() != kWaiting; }));
    gate().OpenAll();
    ASSERT_TRUE(PumpUntil([&] { return !pane.completions.empty(); }));

    EXPECT_EQ(pane.trace, path.trace);
    EXPECT_EQ(pane.completions, std::vector<bool>{path.succeeds});
    EXPECT_EQ(pane.completedIn, Trace{path.trace.back()});  // the state is final before the completion
    const bool parsed = path.trace.size() > 2 && path.trace[path.trace.size() - 2] == kParsing;
    EXPECT_EQ(pane.parsedIn, parsed ? Trace{kParsing} : Trace{});
    EXPECT_FALSE(pane.context.running());
    EXPECT_FALSE(pane.context.spoolOpen());
    EXPECT_LT(TimeoutAt(deliverable), 0);  // parked
  }
}

TEST_F(SoapStates, DeliveryWithNothingToReadFails) {
  SoapDeliverable deliverable;
  TracedPane pane(deliverable);
  ASSERT_TRUE(SendSoapRequest("127.0.0.44", pane.context));  // the loop never runs: no traffic
  auto empty = device::HttpReadStream::Create({"http://127.0.0.44/", {}, std::nullopt}, loop());
  ASSERT_NE(empty, nullptr);
  device::ReadStreamClientCallBack(*empty, device::StreamEvent::HasBytesAvailable, &pane.context);
  EXPECT_EQ(pane.trace, (Trace{kWaiting, kFailed}));
  EXPECT_EQ(pane.completions, std::vector<bool>{false});
  EXPECT_FALSE(pane.context.spoolOpen());
}

TEST_F(SoapStates, StartThatCannotBeMadeFailsAtOnceAndCompletesOnTheNextTurn) {
  SoapDeliverable deliverable;
  TracedPane pane(deliverable);
  EXPECT_FALSE(SendSoapRequest("10.1.2.3 bad", pane.context));
  EXPECT_EQ(pane.trace, Trace{kFailed});
  EXPECT_FALSE(pane.context.spoolOpen());
  EXPECT_TRUE(pane.completions.empty());
  loop().RunOnce(false);
  EXPECT_EQ(pane.completions, std::vector<bool>{false});
}

// A device that falls silent: the time-out fails the exchange, 20 s after the request without
// data, 5 s after the last piece with it.
struct Silence {
  const char* name;
  double firstPieceAfter;  // < 0: none
  Trace trace;
  double endsAt;  // from the request
};

TEST_F(SoapStates, SilenceEndsInFailureAtTheTimeOut) {
  const Silence cases[] = {
      {"no data", -1.0, {kWaiting, kFailed}, 20.0},
      {"one piece, then nothing", 3.0, {kWaiting, kReceiving, kFailed}, 8.0},
      {"a piece just in time, then nothing", 19.5, {kWaiting, kReceiving, kFailed}, 24.5},
  };
  for (const Silence& silence : cases) {
    SCOPED_TRACE(silence.name);
    StopDevices();
    Scenario scenario = TwoFolders();
    scenario.chunkSize = 100;
    ASSERT_NE(StartPacedDevice(38, scenario), nullptr);
    SoapDeliverable deliverable;
    TracedPane pane(deliverable);
    const double start = clock().Now();
    ASSERT_TRUE(SendSoapRequest("127.0.0.38", pane.context));
    if (silence.firstPieceAfter >= 0) {
      AdvanceClock(silence.firstPieceAfter);
      gate().Release();
      ASSERT_TRUE(PumpUntilState(pane, kReceiving));
    }
    EXPECT_EQ(TimeoutAt(deliverable), start + silence.endsAt);
    AdvanceClock(start + silence.endsAt - clock().Now() - 0.5);
    EXPECT_TRUE(pane.context.running());
    AdvanceClock(1.0);
    EXPECT_EQ(pane.trace, silence.trace);
    EXPECT_EQ(pane.completions, std::vector<bool>{false});
    ASSERT_EQ(pane.completionTimes.size(), 1u);
    EXPECT_EQ(pane.completionTimes[0], start + silence.endsAt);
    EXPECT_TRUE(pane.parsedIn.empty());
    EXPECT_FALSE(pane.context.spoolOpen());
  }
}

// A dialog's stop, or the pane going away, while the exchange waits or receives: nothing of
// it reaches the pane afterwards, neither the reply nor the time-out.
struct Interruption {
  const char* name;
  bool afterFirstPiece;
  bool destroy;
};

TEST_F(SoapStates, StopAndDestructionEndTheExchangeWithoutCompletion) {
  const Interruption cases[] = {
      {"stop while waiting", false, false},
      {"stop while receiving", true, false},
      {"destruction while waiting", false, true},
      {"destruction while receiving", true, true},
  };
  for (const Interruption& interruption : cases) {
    SCOPED_TRACE(interruption.name);
    StopDevices();
    Scenario scenario = TwoFolders();
    scenario.chunkSize = 100;
    auto* device = StartPacedDevice(39, scenario);
    ASSERT_NE(device, nullptr);
    SoapDeliverable deliverable;
    auto pane = std::make_unique<TracedPane>(deliverable);
    ASSERT_TRUE(SendSoapRequest("127.0.0.39", pane->context));
    ASSERT_TRUE(PumpUntil([&] { return !device->Requests().empty(); }));
    if (interruption.afterFirstPiece) {
      gate().Release();
      ASSERT_TRUE(PumpUntilState(*pane, kReceiving));
    }

    Trace seen = pane->trace;
    if (interruption.destroy) {
      pane.reset();
      EXPECT_FALSE(deliverable.timer());  // removed with the context
    } else {
      device::StopDownload(pane->context);
      seen.push_back(kIdle);
      EXPECT_EQ(pane->trace, seen);
      EXPECT_FALSE(pane->context.running());
      EXPECT_FALSE(pane->context.spoolOpen());
      EXPECT_LT(TimeoutAt(deliverable), 0);
    }

    gate().OpenAll();
    AdvanceClock(60.0);  // the rest of the reply, and well past any time-out
    if (pane) {
      EXPECT_EQ(pane->trace, seen);
      EXPECT_TRUE(pane->completions.empty());
      EXPECT_TRUE(pane->parsedIn.empty());
    }
  }
}

TEST_F(SoapStates, NewRequestOnTheSameContextStartsAfreshWithoutCompletingTheOld) {
  ASSERT_NE(StartPacedDevice(42, TwoFolders()), nullptr);
  SoapDeliverable deliverable;
  TracedPane pane(deliverable);
  const double start = clock().Now();
  ASSERT_TRUE(SendSoapRequest("127.0.0.42", pane.context));
  AdvanceClock(10.0);
  ASSERT_TRUE(SendSoapRequest(nullptr, pane.context));
  EXPECT_EQ(pane.trace, (Trace{kWaiting, kIdle, kWaiting}));
  EXPECT_EQ(TimeoutAt(deliverable), start + 30.0);
  AdvanceClock(25.0);
  EXPECT_EQ(pane.completions, std::vector<bool>{false});
  EXPECT_EQ(pane.completionTimes, std::vector<double>{start + 30.0});
}

// Two contexts of one deliverable: the newer exchange takes the timer, the older one still
// ends by its own reply. (Each has its own spool file here: two exchanges running at once on
// one spool file name would each parse whatever the file holds at its end.)
TEST_F(SoapStates, OlderExchangeLosesItsTimeOutButNotItsReply) {
  ASSERT_NE(StartPacedDevice(43, TwoFolders()), nullptr);
  SoapDeliverable deliverable;
  TracedPane older(deliverable, "vwxyz"), newer(deliverable, "zyxwv");
  const double start = clock().Now();
  ASSERT_TRUE(SendSoapRequest("127.0.0.43", older.context));
  AdvanceClock(15.0);
  ASSERT_TRUE(SendSoapRequest("127.0.0.43", newer.context));
  EXPECT_EQ(TimeoutAt(deliverable), start + 35.0);
  AdvanceClock(10.0);  // past the older one's 20 s
  EXPECT_EQ(older.context.state(), kWaiting);
  EXPECT_TRUE(older.completions.empty());

  gate().OpenAll();
  ASSERT_TRUE(PumpUntil([&] { return !older.completions.empty() && !newer.completions.empty(); }));
  const Trace whole{kWaiting, kReceiving, kParsing, kDone};
  EXPECT_EQ(older.trace, whole);
  EXPECT_EQ(newer.trace, whole);
}

}  // namespace
