// The script player over a stand-in for its gestures that records what it is asked: each verb's
// arguments reach the gesture as written, a line the player can refuse on its own never reaches
// one, and lines wait while the gestures hold them back and stop when the dialog has ended.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/pane_host.h"
#include "host/script_events.h"
#include "host/script_gestures.h"
#include "host/script_player.h"
#include "platform/toolkit/toolkit.h"
#include "tests/support/print_dialog_run.h"

namespace vantorel::host {
namespace {

using test_support::Json;

// The "gest" window signature and control ids 1 to 4 are what the cases address. The check box (1)
// has no items, the popup (2) has two, the edit text is 3, and the slider (4) runs from 0 to 50.
constexpr char kNib[] = R"(<nib version="1">
  <window name="Dialog" title="Dialog" bounds="50 50 300 400" signature="gest">
    <control kind="check-box" id="1" title="Check" bounds="10 10 28 200"/>
    <control kind="popup-button" id="2" bounds="40 10 60 200">
      <item text="First"/>
      <item text="Second"/>
    </control>
    <control kind="edit-text" id="3" bounds="70 10 88 200"/>
    <control kind="slider" id="4" min="0" max="50" bounds="100 10 120 200"/>
  </window>
</nib>)";

// Records every gesture as one line of text; "click 'gest' 1" also holds the lines back until a
// timer lets them go, and "print" ends the dialog.
class RecordingGestures : public ScriptGestures {
 public:
  // Holds every gesture made, in order, as one line of text. The table test clears it before each
  // case; nothing else resets it.
  std::vector<std::string> made;
  // When set, each Click makes MayPlay false until a main-loop timer records "answered" and
  // releases the hold.
  bool hold_after_click = false;
  // The one control id that Reach refuses; every other control is reachable.
  std::int32_t unreachable_id = 0;

  // Kept so that the timer started in Click can call may_play once it releases the hold.
  void Listen(ScriptNotices notices) override { notices_ = std::move(notices); }
  // False from a held click until its timer fires; the hold test shows that the player waits on
  // this before the next line.
  bool MayPlay() const override { return !holding_; }
  // Set only by Print. After it turns true the player reads no further lines, so they stay in the
  // stream.
  bool DialogEnded() const override { return ended_; }
  ScriptWindows searched_windows() const override { return ScriptWindows::kOnScreen; }
  // The error text written here is what the player reports. In the out-of-reach test it is the
  // only error, even though "nonsense" follows on that line.
  bool Reach(pf::ControlRef control, std::string* error) override {
    if (control->id().id != unreachable_id) return true;
    *error = "out of reach";
    return false;
  }
  // The one pane name "open" accepts in these tests, since the PaneHost built in Play loads no
  // panes.
  std::optional<std::string> summary_entry() const override { return "Summary"; }
  void OpenPane(const std::string& pane) override {
    Made("open " + pane);
    shown_ = pane;
  }
  // Empty until OpenPane runs. The "close" case comes before "open Summary" in the table, so it is
  // refused with "no pane is shown" before CloseShownPane could be reached.
  const std::string& shown_pane() const override { return shown_; }
  void CloseShownPane() override { Made("close"); }
  // A part the line leaves out arrives as 0: "click 'gest' 1" records "click 1 0".
  bool Click(pf::ControlRef control, long long part, std::string*) override {
    Made("click " + std::to_string(control->id().id) + " " + std::to_string(part));
    if (hold_after_click) {
      holding_ = true;
      // Fires once, 0.05 seconds later. It records "answered" before releasing the hold, so in the
      // hold test that entry lands between the click and the next line's gesture.
      pf::RunLoop::Main().AddTimer(0.05, 0, [this] {
        Made("answered");
        holding_ = false;
        // Tells the player, through the notices kept by Listen, that lines may play again.
        notices_.may_play();
      });
    }
    return true;
  }
  bool Select(pf::ControlRef control, long long item, std::string*) override {
    return Made("select " + std::to_string(control->id().id) + " " + std::to_string(item));
  }
  bool Slide(pf::ControlRef control, std::int32_t value, std::string*) override {
    return Made("slide " + std::to_string(control->id().id) + " " + std::to_string(value));
  }
  // Type and Paste wrap the text in brackets so that the spaces the player keeps stay visible, for
  // example "type [ a # b ]".
  bool Type(pf::ControlRef, const std::string& text, std::string*) override { return Made("type [" + text + "]"); }
  bool Key(pf::ControlRef, int code, std::string*) override { return Made("key " + std::to_string(code)); }
  bool Paste(pf::ControlRef, const std::string& text, std::string*) override { return Made("paste [" + text + "]"); }
  // FourCCString keeps trailing spaces, so "command 'ok  '" records "command ok  ".
  bool Command(std::uint32_t command, std::string*) override { return Made("command " + pf::FourCCString(command)); }
  bool List(pf::ControlRef, pf::DataBrowserItemID item, std::string*) override {
    return Made("list " + std::to_string(item));
  }
  // No answer records "color cancel"; otherwise the three components are recorded, for example
  // "color 65535 0 7".
  void QueueColorAnswer(std::optional<pf::RGBColor> answer) override {
    Made(answer ? "color " + std::to_string(answer->red) + " " + std::to_string(answer->green) + " " +
                      std::to_string(answer->blue)
                : std::string("color cancel"));
  }
  void QueueAlertAnswer(pf::DialogItemIndex button) override { Made("alert " + std::to_string(button)); }
  // Ending the dialog here is what stops the player in the last test, leaving "alert 3" unread.
  bool Print(std::string*) override {
    ended_ = true;
    return Made("print");
  }
  // Adds a marker to the control report, so the out-of-reach test can see that "show" went through
  // the gestures.
  void AddToReport(pf::ControlRef, Json* report) override { (*report)["shown-by"] = "recording"; }

 private:
  // Always reports success, so only the player can refuse a line in these tests.
  bool Made(const std::string& gesture) {
    made.push_back(gesture);
    return true;
  }
  ScriptNotices notices_;
  std::string shown_;
  bool holding_ = false;
  bool ended_ = false;
};

class ScriptPlayerOverGestures : public testing::Test {
 protected:
  // The window has to be shown because the gestures search only on-screen windows; "click 'gest'
  // 9" is refused because no such control exists.
  void SetUp() override {
    std::string error;
    const pf::IBNibRef nib = pf::NibReference::Parse(kNib, &error);
    ASSERT_TRUE(nib) << error;
    ASSERT_EQ(pf::CreateWindowFromNib(nib, "Dialog", &window_), pf::noErr);
    pf::ShowWindow(window_);
  }
  // Resets the toolkit so the next test starts without this one's windows.
  void TearDown() override { pf::ResetToolkit(); }

  // Plays the script; the events it reported.
  std::vector<Json> Play(std::istream& script) {
    // The player writes one JSON event per line here, and DialogEvents parses them afterwards.
    std::ostringstream out;
    ScriptEvents events(out);
    // No panes are loaded, so "open" can reach only the summary entry.
    PaneHost host(session_);
    ScriptPlayer(gestures_, host, events, script).Play();
    return test_support::DialogEvents(out.str()).events;
  }
  // Plays a whole string. The istream overload lets a caller keep the stream and read what is left
  // of it.
  std::vector<Json> Play(const std::string& script) {
    std::istringstream in(script);
    return Play(in);
  }

  pf::PrintSession session_;
  pf::WindowRef window_ = nullptr;
  RecordingGestures gestures_;
};

TEST_F(ScriptPlayerOverGestures, EachLineReachesItsGestureWithItsArgumentsOrIsRefusedBeforeIt) {
  struct Case {
    const char* line;
    const char* gesture;  // nullptr: none is made
    const char* error;    // nullptr: none is reported
  };
  const Case cases[] = {
      {"click 'gest' 1", "click 1 0", nullptr},
      {"click gest 2 3 # a comment", "click 2 3", nullptr},
      {"select 'gest' 2 2", "select 2 2", nullptr},
      {"select 'gest' 1 1", nullptr, "control 'gest' 1 (check-box) has no items to choose from"},
      {"slide 'gest' 4 -7", "slide 4 -7", nullptr},
      {"type 'gest' 3  a # b ", "type [ a # b ]", nullptr},
      {"paste 'gest' 3 x y", "paste [x y]", nullptr},
      {"key 'gest' 3 255", "key 255", nullptr},
      {"key 'gest' 3 256", nullptr, "\"256\" is not a number from 0 to 255"},
      {"list 'gest' 3 4294967295", "list 4294967295", nullptr},
      {"command 'ok  '", "command ok  ", nullptr},
      {"color 65535 0 7", "color 65535 0 7", nullptr},
      {"color cancel", "color cancel", nullptr},
      {"color cancel 1", nullptr, "unexpected \"1\""},
      {"alert 4", "alert 4", nullptr},
      {"alert 5", nullptr, "\"5\" is not a number from 1 to 4"},
      {"close", nullptr, "no pane is shown"},
      {"open Summary", "open Summary", nullptr},
      {"open JobControl", nullptr, "no pane \"JobControl\" in the dialog"},
      {"open ''", nullptr, "no pane \"\" in the dialog"},
      {"click 'gest' 9", nullptr, "no control 'gest' 9"},
      {"print now", nullptr, "unexpected \"now\""},
  };
  for (const Case& c : cases) {
    // Only the record is cleared. The shown pane and the ended flag carry over, which is why the
    // order of the cases matters.
    gestures_.made.clear();
    const std::vector<Json> events = Play(std::string(c.line) + "\n");
    if (c.gesture) {
      EXPECT_EQ(gestures_.made, std::vector<std::string>{c.gesture}) << c.line;
    } else {
      // The message is built only on failure, when made is not empty, so front() has an element to
      // return.
      EXPECT_TRUE(gestures_.made.empty()) << c.line << ": " << gestures_.made.front();
    }
    std::vector<Json> errors;
    for (const Json& event : events) {
      if (event["event"] == "error") errors.push_back(event);
    }
    if (c.error) {
      ASSERT_EQ(errors.size(), 1u) << c.line;
      EXPECT_EQ(errors[0], (Json{{"event", "error"}, {"line", 1}, {"text", c.error}})) << c.line;
    } else {
      // The message is built only on failure, when there is an error, so front() exists.
      EXPECT_TRUE(errors.empty()) << c.line << ": " << errors.front().dump();
    }
  }
}

TEST_F(ScriptPlayerOverGestures, ControlOutOfReachIsRefusedBeforeTheRestOfTheLineIsRead) {
  // Control 4 is the slider.
  gestures_.unreachable_id = 4;
  const std::vector<Json> events = Play(
      "slide 'gest' 4 nonsense\n"
      "click 'gest' 4\n"   // a click is the gesture's to refuse
      "show 'gest' 4\n");  // and anyone can look
  // The two events are the slide's refusal and the show's report; the click made a gesture without
  // any event.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["text"], "out of reach");
  // The click reaches the gesture even though Reach would refuse control 4.
  EXPECT_EQ(gestures_.made, std::vector<std::string>{"click 4 0"});
  EXPECT_EQ(events[1]["event"], "control");
  EXPECT_EQ(events[1]["shown-by"], "recording");
  EXPECT_EQ(events[1]["kind"], "slider");
}

TEST_F(ScriptPlayerOverGestures, NoLineIsPlayedWhileTheGesturesHoldThemBack) {
  gestures_.hold_after_click = true;
  Play("click 'gest' 1\nselect 'gest' 2 1\n");
  // "answered" comes before "select 2 1": the second line waited for the timer.
  EXPECT_EQ(gestures_.made, (std::vector<std::string>{"click 1 0", "answered", "select 2 1"}));
}

TEST_F(ScriptPlayerOverGestures, LinesAfterTheDialogEndedAreNotRead) {
  std::istringstream script("alert 2\nprint\nalert 3\n");
  Play(script);
  EXPECT_EQ(gestures_.made, (std::vector<std::string>{"alert 2", "print"}));
  std::string rest;
  // The stream still holds the third line, unread after "print" ended the dialog.
  EXPECT_TRUE(std::getline(script, rest));
  EXPECT_EQ(rest, "alert 3");
}

}  // namespace
}  // namespace vantorel::host
