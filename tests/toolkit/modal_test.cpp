// Application-modal loops (nested), FrontWindow, input confined to the modal window, the close
// box, alerts and the colour picker.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "toolkit_fixture.h"

namespace pf::test {
namespace {

constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
constexpr EventTypeSpec kCommand{kEventClassCommand, kEventCommandProcess};

// Plays scripted steps whenever a modal loop has nothing else to do, as the host's script
// player does.
class StepFrontEnd : public ScriptedFrontEnd {
 public:
  std::deque<std::function<void()>> steps;
  bool Stalled(int) override {
    if (steps.empty()) return false;
    // The step is taken off before it runs. A step that starts a nested loop triggers Stalled
    // again, and that call must get the next step, not this one.
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
    return true;
  }
};

// Quits the window's modal loop on OK or Cancel.
OSStatus QuitOnOkOrCancel(EventHandlerCallRef, EventRef event, void* window) {
  HICommand command;
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
  // Other commands are passed on, so a handler further along can still take them.
  if (command.commandID != kHICommandOK && command.commandID != kHICommandCancel) return eventNotHandledErr;
  QuitAppModalLoopForWindow(static_cast<Window*>(window));
  return noErr;
}

// On a hit: shows the window given as user data and runs it modally.
std::vector<OSStatus> g_loop_results;
// Runs a nested modal loop inside the hit's dispatch and records its status. The window is hidden
// again once that loop ends.
OSStatus RunDialogOnHit(EventHandlerCallRef, EventRef, void* dialog) {
  auto* w = static_cast<Window*>(dialog);
  ShowWindow(w);
  g_loop_results.push_back(RunAppModalLoopForWindow(w));
  HideWindow(w);
  return noErr;
}

class ModalTest : public ToolkitTest {
 protected:
  // The main window is visible. outer and inner are made with false and shown only by
  // RunDialogOnHit or by a test. Main's button opens outer, outer's button opens inner, and each
  // window quits only its own loop.
  void SetUp() override {
    ToolkitTest::SetUp();
    g_loop_results.clear();
    SetFrontEnd(&front_end);
    main = MakeWindow(R"(<window name="Main" bounds="0 0 400 600"><control kind="push-button" id="1" signature="main" bounds="10 10 30 100"/></window>)");
    outer = MakeWindow(R"(<window name="Outer" bounds="0 0 200 300" closeBox="true"><control kind="push-button" id="1" signature="outr" bounds="10 10 30 100"/></window>)", false);
    inner = MakeWindow(R"(<window name="Inner" bounds="0 0 100 200"/>)", false);
    InstallEventHandler(Find(main, "main", 1), RunDialogOnHit, 1, &kHit, outer, nullptr);
    InstallEventHandler(Find(outer, "outr", 1), RunDialogOnHit, 1, &kHit, inner, nullptr);
    InstallEventHandler(outer, QuitOnOkOrCancel, 1, &kCommand, outer, nullptr);
    InstallEventHandler(inner, QuitOnOkOrCancel, 1, &kCommand, inner, nullptr);
  }
  StepFrontEnd front_end;
  Window *main = nullptr, *outer = nullptr, *inner = nullptr;
};

// Trace of the steps. Main's click runs outer's loop, and step 1 finds outer in front, where
// main's button is refused. Clicking outer's button starts inner's loop, which runs step 2: OK
// sent to outer is refused and OK sent to inner ends that loop. Back in step 1, outer is in front
// again, and step 3 cancels outer. The loop results are inner's and then outer's.
TEST_F(ModalTest, NestedLoopsEachEndByTheirOwnQuitAndFrontWindowIsTheInnermost) {
  std::vector<Window*> fronts;
  front_end.steps = {
      [&] {
        fronts.push_back(FrontWindow());
        EXPECT_EQ(ClickControl(Find(main, "main", 1)), errNotInModalLoop);
        EXPECT_EQ(ClickControl(Find(outer, "outr", 1)), noErr);  // runs the inner loop in here
        fronts.push_back(FrontWindow());
      },
      [&] {
        fronts.push_back(FrontWindow());
        EXPECT_EQ(SendCommand(outer, kHICommandOK), errNotInModalLoop);
        EXPECT_EQ(SendCommand(inner, kHICommandOK), noErr);
      },
      [&] { EXPECT_EQ(SendCommand(outer, kHICommandCancel), noErr); },
  };
  EXPECT_EQ(FrontWindow(), main);
  ASSERT_EQ(ClickControl(Find(main, "main", 1)), noErr);

  EXPECT_EQ(fronts, (std::vector<Window*>{outer, inner, outer}));
  EXPECT_EQ(g_loop_results, (std::vector<OSStatus>{noErr, noErr}));
  EXPECT_TRUE(front_end.steps.empty());
  EXPECT_EQ(FrontWindow(), main);
  EXPECT_FALSE(outer->in_modal_loop());
}

TEST_F(ModalTest, ALoopNothingCanEndFailsInsteadOfHanging) {
  ShowWindow(outer);
  // No steps and no timers, so the loop stalls. Afterwards there is no loop left to quit.
  EXPECT_EQ(RunAppModalLoopForWindow(outer), kRunLoopStalledErr);
  EXPECT_EQ(QuitAppModalLoopForWindow(outer), errNotInModalLoop);
}

TEST_F(ModalTest, TimersRunInsideTheModalLoop) {
  // The manual clock starts at 100, and the one-shot timer fires 5 seconds later and quits outer's
  // loop. An idle loop advances the clock straight to 105.
  auto clock = std::make_shared<ManualClock>(100.0);
  RunLoop::Main().SetClock(clock);
  EventLoopTimerRef timer;
  InstallEventLoopTimer(
      GetMainEventLoop(), 5.0, 0,
      [](EventLoopTimerRef, void* w) { QuitAppModalLoopForWindow(static_cast<Window*>(w)); }, outer, &timer);
  ShowWindow(outer);
  EXPECT_EQ(RunAppModalLoopForWindow(outer), noErr);
  EXPECT_DOUBLE_EQ(clock->Now(), 105.0) << "the manual clock jumped to the timer without sleeping";
  RemoveEventLoopTimer(timer);
}

TEST_F(ModalTest, CloseBoxHidesTheWindowAndEndsItsLoop) {
  front_end.steps = {[&] { EXPECT_EQ(CloseWindowFromUser(outer), noErr); }};
  ShowWindow(outer);
  EXPECT_EQ(RunAppModalLoopForWindow(outer), noErr);
  EXPECT_FALSE(IsWindowVisible(outer));
  EXPECT_TRUE(IsValidWindowHandle(outer)) << "hidden, not disposed: the pane still holds its controls";
  ShowWindow(inner);
  // inner's nib has no closeBox, so the user cannot close it.
  EXPECT_EQ(CloseWindowFromUser(inner), errControlHiddenOrDisabled) << "no close box";
}

TEST_F(ModalTest, DisposingTheModalWindowEndsItsLoop) {
  front_end.steps = {[&] { DisposeWindow(outer); }};
  ShowWindow(outer);
  EXPECT_EQ(RunAppModalLoopForWindow(outer), noErr);
  EXPECT_FALSE(IsValidWindowHandle(outer));
  // The loop ends because its window was disposed of, and FrontWindow falls back to main.
  EXPECT_EQ(FrontWindow(), main);
}

// Answers come from queues on the front end. With no alert answer queued, the alert returns its
// default button. The front end records each alert's message and button texts, including the
// default "OK" that was never set.
TEST_F(ModalTest, AlertsAndTheColourPickerAreAnsweredByTheFrontEnd) {
  front_end.QueueAlertAnswer(kAlertStdAlertCancelButton);
  AlertStdCFStringAlertParamRec params;
  GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne);
  params.cancelText = "Cancel";
  DialogRef alert;
  ASSERT_EQ(CreateStandardAlert(kAlertStopAlert, "Could not retrieve Folder Names.", nullptr, &params, &alert), noErr);
  DialogItemIndex hit = 0;
  ASSERT_EQ(RunStandardAlert(alert, nullptr, &hit), noErr);
  EXPECT_EQ(hit, kAlertStdAlertCancelButton);
  EXPECT_FALSE(alert) << "running an alert disposes of it";
  ASSERT_EQ(CreateStandardAlert(kAlertNoteAlert, "Second", nullptr, nullptr, &alert), noErr);
  RunStandardAlert(alert, nullptr, &hit);
  EXPECT_EQ(hit, kAlertStdAlertOKButton) << "no queued answer: the default button";
  ASSERT_EQ(front_end.alerts().size(), 2u);
  EXPECT_EQ(front_end.alerts()[0].message, "Could not retrieve Folder Names.");
  EXPECT_EQ(front_end.alerts()[0].default_text, "OK");
  EXPECT_EQ(front_end.alerts()[0].cancel_text, "Cancel");

  front_end.QueueColorAnswer(RGBColor{1, 2, 3});
  const RGBColor red{65535, 0, 0};
  RGBColor out = red;
  // A queued colour is copied to out and GetColor returns true. With nothing queued, GetColor
  // returns false and leaves out unchanged.
  EXPECT_TRUE(GetColor(Point{}, "Select a new palette color.", &red, &out));
  EXPECT_EQ(out, (RGBColor{1, 2, 3}));
  out = red;
  EXPECT_FALSE(GetColor(Point{}, "again", &red, &out)) << "nothing queued: cancelled";
  EXPECT_EQ(out, red);
  EXPECT_EQ(front_end.color_prompts().front(), "Select a new palette color.");
}

}  // namespace
}  // namespace pf::test
