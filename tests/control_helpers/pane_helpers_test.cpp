// What the framework gives every pane in place of a copy of its own: the preference stamp check,
// running a dialog that the pane may not outlive, handlers made from a step or a command table,
// and the meanings of the status codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/nib_window.h"
#include "framework/pane_event_handlers.h"
#include "framework/preferences.h"
#include "framework/status_codes.h"
#include "platform/prefs/preferences.h"
#include "platform/toolkit/toolkit.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace vantorel;

// ---- the preference stamp ----

class PreferenceStampTest : public testing::Test {
 protected:
  static constexpr char kDomain[] = "vantorel.mfp.Stamp_Test";
  static constexpr PreferenceStamp kStamp{"Model Name", "Release Number", "1.00"};

  void SetUp() override {
    saved_root_ = pf::PreferencesRoot();
    pf::SetPreferencesRoot(scratch_.path().string());
  }
  void TearDown() override { pf::SetPreferencesRoot(saved_root_); }

  // The check as a pane runs it: its one value removed on a reset.
  bool Check(const std::string& model, bool also_valid, const PreferenceStamp& stamp = kStamp) {
    PanePreferences store(kDomain);
    return CheckPreferenceStamp(store, stamp, model, also_valid, [this](PanePreferences& reset) {
      ++resets_;
      reset.Remove("value");
    });
  }
  // What the domain's file holds: the cached store is dropped first.
  static std::optional<std::string> Stored(const std::string& key) {
    pf::SetPreferencesRoot(pf::PreferencesRoot());
    return PanePreferences(kDomain).GetString(key);
  }

  test_support::ScratchFolder scratch_;
  std::string saved_root_;
  int resets_ = 0;
};

TEST_F(PreferenceStampTest, AFirstCheckWritesTheStampAndLaterOnesKeepTheValues) {
  EXPECT_FALSE(Check("MX-1", true));
  EXPECT_EQ(Stored("Model Name"), "MX-1");
  EXPECT_EQ(Stored("Release Number"), "1.00");
  PanePreferences store(kDomain);
  store.Set("value", std::string("kept"));
  ASSERT_TRUE(store.Synchronize());

  EXPECT_TRUE(Check("MX-1", true));
  EXPECT_EQ(Stored("value"), "kept");
  EXPECT_EQ(resets_, 1);
}

TEST_F(PreferenceStampTest, AnotherModelReleaseOrTiedValueResetsAndWritesTheNewStamp) {
  struct Case {
    const char* what;
    const char* model;
    const char* release;
    bool also_valid;
  };
  const Case cases[] = {
      {"another model", "MX-2", "1.00", true},
      {"another release", "MX-1", "1.01", true},
      {"the tied value changed", "MX-1", "1.00", false},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(Check("MX-1", true)) << "the stamp of an earlier case";
    PanePreferences store(kDomain);
    store.Set("value", std::string("old"));
    ASSERT_TRUE(store.Synchronize());
    resets_ = 0;

    EXPECT_FALSE(Check(c.model, c.also_valid, PreferenceStamp{"Model Name", "Release Number", c.release})) << c.what;
    EXPECT_EQ(resets_, 1) << c.what;
    EXPECT_EQ(Stored("value"), std::nullopt) << c.what;
    EXPECT_EQ(Stored("Model Name"), c.model) << c.what;
    EXPECT_EQ(Stored("Release Number"), c.release) << c.what;
    // Leaves a stamp the next case's first check does not match.
    ASSERT_FALSE(Check("other", true));
  }
}

// ---- a dialog the pane may not outlive ----

// A dialog as RunPaneDialog drives it. `during_run` stands for what happens while the modal
// loop runs (the host terminating the pane); it is not a member, as it may free the dialog.
std::function<void()> during_run;

struct FakeDialog {
  pf::OSStatus created = pf::noErr;
  int* runs = nullptr;
  pf::OSStatus Create() { return created; }
  void Run() {
    ++*runs;
    const std::function<void()> hook = during_run;  // the dialog may be gone afterwards
    if (hook) hook();
  }
};

struct Owner {
  LifeToken life;
  std::unique_ptr<FakeDialog> dialog;
};

class RunPaneDialogTest : public testing::Test {
 protected:
  void TearDown() override { during_run = nullptr; }

  pf::OSStatus Run(Owner& owner, pf::OSStatus created) {
    owner.dialog = std::make_unique<FakeDialog>(FakeDialog{created, &runs_});
    return RunPaneDialog(owner.dialog, owner.life, [this] { ++afters_; });
  }

  int runs_ = 0;
  int afters_ = 0;
};

TEST_F(RunPaneDialogTest, ADialogIsLetGoAfterItsLoopOrWhenItCannotBeMade) {
  Owner owner;
  EXPECT_EQ(Run(owner, pf::noErr), pf::noErr);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(afters_, 1);
  EXPECT_EQ(owner.dialog, nullptr);

  EXPECT_EQ(Run(owner, pf::paramErr), pf::paramErr);
  EXPECT_EQ(runs_, 1) << "a dialog that was not made does not run";
  EXPECT_EQ(afters_, 2);
  EXPECT_EQ(owner.dialog, nullptr);
}

TEST_F(RunPaneDialogTest, NothingOfAnOwnerThatWentDuringTheLoopIsTouched) {
  auto owner = std::make_unique<Owner>();
  during_run = [&owner] { owner.reset(); };
  // The slot and the token live in the owner: touching either afterwards would use freed memory.
  EXPECT_EQ(Run(*owner, pf::noErr), pf::noErr);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(afters_, 0);
  EXPECT_EQ(owner, nullptr);
}

// ---- handlers made from a step or a command table ----

struct Record {
  std::vector<std::uint32_t> ran;
  bool acceptOK = true;
};

bool Accept(Record& record) {
  record.ran.push_back(pf::kHICommandOK);
  return record.acceptOK;
}
bool Update(Record& record) {
  record.ran.push_back(pf::FourCC("updt"));
  return true;
}
void Step(Record& record) { record.ran.push_back(pf::FourCC("step")); }

constexpr CommandAction<Record> kCommands[] = {{pf::kHICommandOK, Accept}, {pf::FourCC("updt"), Update}};
constexpr pf::EventHandlerUPP kCommandHandler = CommandHandler<Record, kCommands>;
constexpr pf::EventHandlerUPP kStepHandler = StepHandler<Record, Step>;

pf::EventPtr CommandEvent(std::uint32_t command) {
  pf::EventPtr event;
  EXPECT_EQ(pf::CreateEvent(pf::kEventClassCommand, pf::kEventCommandProcess, &event), pf::noErr);
  pf::HICommand record;
  record.commandID = command;
  pf::SetEventParameter(event.get(), pf::kEventParamDirectObject, pf::typeHICommand, sizeof record, &record);
  return event;
}

TEST(CommandHandlerTest, EachCommandRunsItsActionAndEverythingElseGoesOn) {
  struct Case {
    const char* what;
    std::uint32_t command;
    bool accept;
    pf::OSStatus result;
    std::vector<std::uint32_t> ran;
  };
  const Case cases[] = {
      {"OK taken", pf::kHICommandOK, true, pf::noErr, {pf::kHICommandOK}},
      {"OK refused", pf::kHICommandOK, false, pf::eventNotHandledErr, {pf::kHICommandOK}},
      {"update", pf::FourCC("updt"), true, pf::noErr, {pf::FourCC("updt")}},
      {"a command not in the table", pf::kHICommandCancel, true, pf::eventNotHandledErr, {}},
  };
  for (const Case& c : cases) {
    Record record;
    record.acceptOK = c.accept;
    EXPECT_EQ(kCommandHandler(nullptr, CommandEvent(c.command).get(), &record), c.result) << c.what;
    EXPECT_EQ(record.ran, c.ran) << c.what;
  }

  Record record;
  pf::EventPtr draw;
  ASSERT_EQ(pf::CreateEvent(pf::kEventClassControl, pf::kEventControlDraw, &draw), pf::noErr);
  EXPECT_EQ(kCommandHandler(nullptr, draw.get(), &record), pf::eventNotHandledErr);
  EXPECT_EQ(kCommandHandler(nullptr, CommandEvent(pf::kHICommandOK).get(), nullptr), pf::eventNotHandledErr);
  EXPECT_TRUE(record.ran.empty());
}

TEST(StepHandlerTest, TheStepRunsOnItsRecordAndTheEventGoesOn) {
  Record record;
  EXPECT_EQ(kStepHandler(nullptr, nullptr, &record), pf::eventNotHandledErr);
  EXPECT_EQ(record.ran, std::vector<std::uint32_t>{pf::FourCC("step")});
  EXPECT_EQ(kStepHandler(nullptr, nullptr, nullptr), pf::eventNotHandledErr);
}

// ---- status codes ----

TEST(StatusCodesTest, EveryCodeAPaneReturnsHasAMeaning) {
  for (const OSStatus code : {kNoErr, kPaneNotBuilt, kPaneNoContext, kPaneSyncNoContext, kNoSummaryMemory,
                              kInterfaceNotOffered, kNoPrintSettingsTicket, kNoSuchPPDOption, kNoPPDRecord,
                              kRequiredOptionMissing, kUnsupportedModel, kCloseRefused, kDeviceNotTrusted}) {
    EXPECT_TRUE(StatusCodeMeaning(code, false).has_value()) << code;
    EXPECT_TRUE(StatusCodeMeaning(code, true).has_value()) << code;
  }
  // One code, two meanings: which step returned it decides.
  EXPECT_NE(StatusCodeMeaning(kPaneNoContext, true), StatusCodeMeaning(kPaneNoContext, false));
  EXPECT_EQ(StatusCodeMeaning(-12345, false), std::nullopt);
}

}  // namespace
