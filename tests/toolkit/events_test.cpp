// Event order, "not handled" falling through to standard behaviour, and safe disposal.
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace pf::test {
namespace {

using Lines = std::vector<std::string>;

// Event kinds that the tests install for. In Recorder lines the hit shows as cntl/1 and the value
// change as cntl/151, as the popup and slider tests bear out.
constexpr EventTypeSpec kClick{kEventClassControl, kEventControlClick};
constexpr EventTypeSpec kHit{kEventClassControl, kEventControlHit};
constexpr EventTypeSpec kValueChanged{kEventClassControl, kEventControlValueFieldChanged};
constexpr EventTypeSpec kCommand{kEventClassCommand, kEventCommandProcess};
constexpr EventTypeSpec kKeyDown{kEventClassKeyboard, kEventRawKeyDown};
constexpr EventTypeSpec kKeyRepeat{kEventClassKeyboard, kEventRawKeyRepeat};

// The group box holds a check box, a two-button radio group starting at 1, a popup whose third
// item is disabled, and a stand-alone radio button. Two edit fields exercise focus and Tab. OK is
// the default button and Cancel the cancel button. The window signature "test" is the one Find
// uses for every control.
const char* const kDialog = R"(
  <window name="W" bounds="0 0 300 400" signature="test">
    <control kind="group-box" id="1" bounds="10 10 200 390">
      <control kind="check-box" id="2" title="Retain" command="chck" bounds="10 10 30 200"/>
      <control kind="radio-group" id="3" value="1" bounds="40 10 100 200">
        <control kind="radio-button" title="One" bounds="0 0 20 190"/>
        <control kind="radio-button" title="Two" bounds="20 0 40 190"/>
      </control>
      <control kind="popup-button" id="4" bounds="110 10 130 200">
        <item text="A"/><item text="B"/><item text="C" enabled="false"/>
      </control>
      <control kind="radio-button" id="5" title="Login" bounds="140 10 160 200"/>
    </control>
    <control kind="edit-text" id="10" bounds="210 10 230 200"/>
    <control kind="edit-text" id="11" bounds="240 10 260 200"/>
    <control kind="push-button" id="20" title="OK" command="ok  " default="true" bounds="270 300 290 390"/>
    <control kind="push-button" id="21" title="Cancel" command="not!" cancel="true" bounds="270 200 290 290"/>
  </window>)";

class EventsTest : public ToolkitTest {
 protected:
  // Each test starts from a fresh window, so the pointers below are valid until the test disposes
  // of something.
  void SetUp() override {
    ToolkitTest::SetUp();
    window = MakeWindow(kDialog);
    group = Find(window, "test", 1);
    box = Find(window, "test", 2);
    radios = Find(window, "test", 3);
    popup = Find(window, "test", 4);
    login = Find(window, "test", 5);
    field = Find(window, "test", 10);
    other_field = Find(window, "test", 11);
    ok = Find(window, "test", 20);
  }
  Window* window = nullptr;
  Control *group = nullptr, *box = nullptr, *radios = nullptr, *popup = nullptr, *login = nullptr;
  Control *field = nullptr, *other_field = nullptr, *ok = nullptr;
  // Shared recorder. Install returns the EventHandlerRef, and log entries keep the control and
  // event kind, so tests can check more than the printed lines.
  Recorder rec;
};

// Installing without a result lets each step fall through. The expected order is: the box's click,
// the standard toggle raising a value change, the hit travelling from the box to the group to the
// window, and finally the command reaching the window.
TEST_F(EventsTest, ClickRunsClickThenStandardToggleThenHitThenCommandUpTheTree) {
  rec.Install(box, "box", {kClick, kValueChanged, kHit});
  rec.Install(group, "group", {kHit});
  rec.Install(window, "window", {kHit, kCommand});

  ASSERT_EQ(ClickControl(box), noErr);

  EXPECT_EQ(GetControlValue(box), 1);
  EXPECT_EQ(rec.Lines(), (Lines{"box cntl/13", "box cntl/151", "box cntl/1", "group cntl/1", "window cntl/1",
                                "window cmds/1"}));
  // log[3] is the group's entry ("group cntl/1"). The event still names the box, not the group it
  // was passed to.
  EXPECT_EQ(rec.log[3].control, box) << "the hit seen by the embedder names the clicked control";
}

// Two scenarios. Consuming the click stops the toggle, hit and command. Consuming the hit stops
// only the command, because the toggle has already happened.
TEST_F(EventsTest, ConsumingAStepStopsWhatFollowsIt) {
  {
    Recorder local;
    local.Install(box, "box", {kClick}, noErr);
    local.Install(window, "window", {kHit, kCommand});
    ClickControl(box);
    EXPECT_EQ(GetControlValue(box), 0) << "a consumed click does not toggle";
    EXPECT_EQ(local.Lines(), (Lines{"box cntl/13"}));
  }
  // Rebuilds the window and handlers so the second half starts with an unchecked box.
  ResetToolkit();
  SetUp();
  Recorder local;
  local.Install(box, "box", {kHit}, noErr);
  local.Install(window, "window", {kCommand});
  ClickControl(box);
  EXPECT_EQ(GetControlValue(box), 1) << "the toggle comes before the hit";
  EXPECT_EQ(local.Lines(), (Lines{"box cntl/1"})) << "a consumed hit sends no command";
}

TEST_F(EventsTest, RadioGroupChoosesTheClickedButtonAndHandlersSeeTheNewValue) {
  std::int32_t value_seen_by_hit = -1;
  // Static because a captureless lambda, which InstallEventHandler needs as a plain function
  // pointer, can reach only statics.
  static std::int32_t* seen;
  seen = &value_seen_by_hit;
  const EventTypeSpec hit = kHit;
  InstallEventHandler(
      radios,
      [](EventHandlerCallRef, EventRef, void* group) -> OSStatus {
        *seen = GetControlValue(static_cast<Control*>(group));
        return eventNotHandledErr;
      },
      1, &hit, radios, nullptr);
  rec.Install(radios, "group", {kValueChanged});

  // The second argument picks the group's second button, so the group's 1-based value becomes 2.
  // The hit handler runs after the change and sees 2.
  ASSERT_EQ(ClickControl(radios, 2), noErr);

  EXPECT_EQ(GetControlValue(radios), 2);
  EXPECT_EQ(value_seen_by_hit, 2);
  // Only the chosen button holds 1; its sibling is cleared.
  EXPECT_EQ(radios->children()[0]->value(), 0);
  EXPECT_EQ(radios->children()[1]->value(), 1);
  EXPECT_EQ(rec.Lines(), (Lines{"group cntl/151"}));

  rec.log.clear();
  // Setting a child to 1 moves the group to that child's position, clears the other button, and
  // raises one value change on the group.
  SetControlValue(radios->children()[0].get(), 1);  // a pane setting a button moves the group
  EXPECT_EQ(GetControlValue(radios), 1);
  EXPECT_EQ(radios->children()[1]->value(), 0);
  EXPECT_EQ(rec.Lines(), (Lines{"group cntl/151"}));
}

// Login is not auto-toggling, so a click leaves it at 0 for its handler to set. A button built
// with auto_toggle turns itself on when clicked.
TEST_F(EventsTest, StandAloneRadioButtonLeavesItsValueToTheHandler) {
  ClickControl(login);
  EXPECT_EQ(GetControlValue(login), 0);
  ControlSpec spec;
  spec.kind = ControlKind::kRadioButton;
  spec.auto_toggle = true;
  Control* auto_button = nullptr;
  ASSERT_EQ(CreateControlFromSpec(group, spec, &auto_button), noErr);
  ClickControl(auto_button);
  EXPECT_EQ(GetControlValue(auto_button), 1);
}

TEST_F(EventsTest, PopupChoosesEnabledItemsOnly) {
  rec.Install(popup, "popup", {kValueChanged, kHit});
  EXPECT_EQ(SelectPopupItem(popup, 2), noErr);
  EXPECT_EQ(GetControlValue(popup), 2);
  EXPECT_EQ(SelectPopupItem(popup, 2), noErr);  // same item again: a hit, no value change
  EXPECT_EQ(rec.Lines(), (Lines{"popup cntl/151", "popup cntl/1", "popup cntl/1"}));
  // Item 3 is disabled and item 4 is beyond the three items. Neither changes the value, which
  // stays 2.
  EXPECT_EQ(SelectPopupItem(popup, 3), errControlHiddenOrDisabled);
  EXPECT_EQ(SelectPopupItem(popup, 4), errInvalidPartCode);
  EXPECT_EQ(GetControlValue(popup), 2);
}

// Drops everything but digits, as a PIN field's handler does.
OSStatus DigitsOnly(EventHandlerCallRef, EventRef event, void*) {
  char c = 0;
  GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &c);
  // Digits and key 8 (backspace) fall through to the field's standard typing. Any other key is
  // consumed with noErr and so never typed.
  return (c >= '0' && c <= '9') || c == 8 ? eventNotHandledErr : noErr;
}

TEST_F(EventsTest, KeyHandlerDropsKeysAndTheFieldTypesTheRest) {
  const EventTypeSpec keys[] = {kKeyDown, kKeyRepeat};
  InstallEventHandler(field, DigitsOnly, 2, keys, nullptr, nullptr);
  // TypeText also gives the field focus, as the next check shows.
  ASSERT_EQ(TypeText(field, "a1b2c3"), noErr);
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(window->focus(), field);
  TypeKey(field, 'x', {}, 0, /*repeat=*/true);
  EXPECT_EQ(field->text(), "123") << "key repeat goes through the same handler";
  // Backspace passes the handler and deletes the last digit, so "123" becomes "12".
  TypeKey(field, 8);
  EXPECT_EQ(field->text(), "12");
}

// Walkthrough: after typing, the caret sits after the 5th character. Two lefts move it before the
// last 'l', and backspace removes the 'l' before the caret. Start plus forward delete removes 'h'.
TEST_F(EventsTest, FieldEditingKeys) {
  TypeText(field, "h\xC3\xA9llo");  // 5 characters, one of them two bytes
  TypeKey(field, 28);               // left
  TypeKey(field, 28);
  TypeKey(field, 8);  // backspace deletes the 'l' before the caret
  EXPECT_EQ(field->text(), "h\xC3\xA9lo");
  TypeKey(field, 30);   // to the start
  TypeKey(field, 127);  // forward delete
  EXPECT_EQ(field->text(), "\xC3\xA9lo");
  // Key 29 moves the caret one character on, stepping over both bytes of the two-byte character,
  // so 'X' lands after it.
  TypeKey(field, 29);
  TypeKey(field, 'X');
  EXPECT_EQ(field->text(), "\xC3\xA9Xlo");
  // A key typed with the command modifier is not inserted.
  TypeKey(field, 'q', {}, cmdKey);
  TypeKey(field, 1);  // other control characters do nothing
  EXPECT_EQ(field->text(), "\xC3\xA9Xlo");
}

// Blocks only the space; every other key passes.
ControlKeyFilterResult NoSpaces(ControlRef, std::int16_t*, std::int16_t* char_code, EventModifiers*) {
  return *char_code == ' ' ? kControlKeyFilterBlockKey : kControlKeyFilterPassKey;
}

// The recorder logs 3 key-downs for "a b", so handlers see the space before the filter blocks it.
// The pasted " c" keeps its space, so paste never reaches the filter.
TEST_F(EventsTest, KeyFilterRoutineSeesKeysAfterTheHandlersAndPasteBypassesIt) {
  ControlKeyFilterUPP filter = NoSpaces;
  ASSERT_EQ(SetControlData(field, 0, kControlEditTextKeyFilterTag, sizeof filter, &filter), noErr);
  rec.Install(field, "field", {kKeyDown});
  TypeText(field, "a b");
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(rec.log.size(), 3u) << "the handler saw the blocked space too";
  PasteText(field, " c");
  EXPECT_EQ(field->text(), "ab c");
}

OSStatus RefusePaste(EventHandlerCallRef, EventRef event, void*) {
  HICommand command;
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
  // Consumes only the paste command, so the field's standard paste never runs. Other commands pass
  // on.
  return command.commandID == kHICommandPaste ? noErr : eventNotHandledErr;
}

TEST_F(EventsTest, PasteIsACommandTheFieldsHandlerCanRefuse) {
  // other_field has no handler, which shows standard paste working, so the empty result on field
  // below is due to RefusePaste alone.
  PasteText(other_field, "pasted");
  EXPECT_EQ(other_field->text(), "pasted");
  InstallEventHandler(field, RefusePaste, 1, &kCommand, nullptr, nullptr);
  PasteText(field, "pasted");
  EXPECT_EQ(field->text(), "");
}

// Counting the events: 0 to 0 raises none, while 0 to 1, 1 to 0 and 0 to 7 (stored as 1) raise
// three. Lowering the maximum to 0 clamps 1 down to 0 and raises a fourth.
TEST_F(EventsTest, SetControlValueFiresValueChangedOnlyWhenTheValueChanges) {
  rec.Install(box, "box", {kValueChanged});
  SetControlValue(box, 0);  // unchanged
  EXPECT_TRUE(rec.log.empty());
  SetControlValue(box, 1);
  SetControlValue(box, 0);  // a pane's "on then off" runs the handler twice
  SetControlValue(box, 7);  // clamped to 1
  EXPECT_EQ(GetControlValue(box), 1);
  EXPECT_EQ(rec.log.size(), 3u);
  SetControlMaximum(box, 0);  // clamping by a new range is a change too
  EXPECT_EQ(GetControlValue(box), 0);
  EXPECT_EQ(rec.log.size(), 4u);
}

// Global because CollectCommand gets no user data; each test that reads it clears it first.
std::vector<std::uint32_t> g_commands;
OSStatus CollectCommand(EventHandlerCallRef, EventRef event, void*) {
  HICommand command;
  GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command);
  g_commands.push_back(command.commandID);
  return noErr;
}

// Return presses the default OK button and Escape the Cancel button, both as commands reaching the
// window. Tab moves focus field to field and wraps from the last field to the first.
TEST_F(EventsTest, ReturnEscapeAndTabGoToTheWindowsButtonsAndFocus) {
  g_commands.clear();
  InstallEventHandler(window, CollectCommand, 1, &kCommand, nullptr, nullptr);
  TypeKey(field, 13);
  TypeKey(field, 27);
  EXPECT_EQ(g_commands, (std::vector<std::uint32_t>{kHICommandOK, kHICommandCancel}));
  TypeKey(field, 9);
  EXPECT_EQ(window->focus(), other_field);
  TypeKey(other_field, 9);
  EXPECT_EQ(window->focus(), field) << "focus wraps round";
  // Once the default button is dimmed, Return neither sends OK nor is typed into the field.
  HiliteControl(ok, kControlInactivePart);
  TypeKey(field, 13);
  EXPECT_EQ(g_commands.size(), 2u) << "a dimmed default button is not pressed";
  EXPECT_EQ(field->text(), "");
}

// Disposes of the control passed as user data, then returns not handled, so dispatch must notice
// on its own that the control is gone.
OSStatus DisposeOnHit(EventHandlerCallRef, EventRef, void* control) {
  DisposeControl(static_cast<Control*>(control));
  return eventNotHandledErr;
}

// After disposal, the window's hit and command handlers never run, and a later click on the stale
// handle returns controlHandleInvalidErr.
TEST_F(EventsTest, DisposingTheControlInsideItsHandlerEndsTheDispatchSafely) {
  rec.Install(window, "window", {kHit, kCommand});
  InstallEventHandler(box, DisposeOnHit, 1, &kHit, box, nullptr);
  ASSERT_EQ(ClickControl(box), noErr);
  EXPECT_FALSE(IsValidControlHandle(box));
  EXPECT_TRUE(rec.log.empty()) << "nothing runs for a control that is gone";
  EXPECT_EQ(GetControlValue(box), 0);
  EXPECT_EQ(ClickControl(box), controlHandleInvalidErr);
}

TEST_F(EventsTest, HandlersRemovedDuringDispatchOrWithTheirControlNeverRun) {
  // Static so the captureless lambda below can reach it.
  static EventHandlerRef victim;
  victim = rec.Install(box, "older", {kHit});  // runs after the newer one
  InstallEventHandler(
      box, [](EventHandlerCallRef, EventRef, void*) -> OSStatus {
        RemoveEventHandler(victim);
        return eventNotHandledErr;
      },
      1, &kHit, nullptr, nullptr);
  ClickControl(box);
  EXPECT_TRUE(rec.log.empty());
  EXPECT_EQ(RemoveEventHandler(victim), paramErr) << "already removed";

  EventHandlerRef on_field = rec.Install(field, "field", {kKeyDown});
  // Disposing of the window also removes handlers installed on its controls.
  DisposeWindow(window);
  EXPECT_EQ(RemoveEventHandler(on_field), paramErr) << "went with its control";
}

TEST_F(EventsTest, CallNextEventHandlerRunsTheStandardBehaviourFirst) {
  static std::string seen;
  InstallEventHandler(
      field, [](EventHandlerCallRef next, EventRef event, void* f) -> OSStatus {
        // Runs the field's standard typing before reading the text, so seen already contains the
        // key. Returning noErr afterwards does not undo the insertion.
        CallNextEventHandler(next, event);
        seen = static_cast<Control*>(f)->text();
        return noErr;
      },
      1, &kKeyDown, field, nullptr);
  TypeText(field, "ab");
  EXPECT_EQ(seen, "ab");
  EXPECT_EQ(field->text(), "ab");
}

std::vector<std::int32_t> g_tracked;
// Called during each drag step with the indicator part. The slider already holds the new value
// when it runs.
void TrackAction(ControlRef slider, ControlPartCode part) {
  EXPECT_EQ(part, kControlIndicatorPart);
  g_tracked.push_back(GetControlValue(slider));
}

// Each TrackSliderTo raises a value change and calls the action. 500 is clamped to the maximum of
// 180, and EndSliderTracking sends the single hit. SlideTo does a whole drag in one call.
TEST_F(EventsTest, SliderDragRunsTheLiveActionAndEndsWithAHit) {
  ControlSpec spec;
  spec.kind = ControlKind::kSlider;
  spec.has_range = true;
  spec.minimum = -180;
  spec.maximum = 180;
  Control* slider = nullptr;
  ASSERT_EQ(CreateControlFromSpec(group, spec, &slider), noErr);
  SetControlAction(slider, TrackAction);
  g_tracked.clear();
  rec.Install(slider, "slider", {kValueChanged, kHit});

  TrackSliderTo(slider, 10);
  TrackSliderTo(slider, 500);  // clamped
  EndSliderTracking(slider);
  EXPECT_EQ(g_tracked, (std::vector<std::int32_t>{10, 180}));
  EXPECT_EQ(rec.Lines(), (Lines{"slider cntl/151", "slider cntl/151", "slider cntl/1"}));
  ASSERT_EQ(SlideTo(slider, -90), noErr);
  EXPECT_EQ(GetControlValue(slider), -90);
  EXPECT_EQ(g_tracked.back(), -90);
  EXPECT_EQ(rec.log.back().kind, kEventControlHit);
}

// Reads the drawing context and the control from the event and fills the control's bounds.
// Returning noErr marks the draw as handled.
OSStatus FillRed(EventHandlerCallRef, EventRef event, void*) {
  CGContextRef context = nullptr;
  Control* control = nullptr;
  GetEventParameter(event, kEventParamCGContextRef, typeCGContextRef, nullptr, sizeof context, nullptr, &context);
  GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
  Rect bounds;
  GetControlBounds(control, &bounds);
  context->SetFillColor(1, 0, 0, 1);
  context->FillRect(bounds);
  return noErr;
}

TEST_F(EventsTest, DrawEventsLeaveWhatTheHandlerDrewOnTheControl) {
  const EventTypeSpec draw{kEventClassControl, kEventControlDraw};
  InstallEventHandler(group, FillRed, 1, &draw, nullptr, nullptr);
  // The one recorded fill covers exactly the group's bounds.
  Draw1Control(group);
  ASSERT_EQ(group->drawing().size(), 1u);
  EXPECT_EQ(group->drawing()[0].rect, group->bounds());

  EventPtr event;
  CreateEvent(kEventClassControl, kEventControlDraw, &event);
  // The parameter is the address of the box pointer, sized as a Control*. event.get() passes the
  // event owned by EventPtr.
  SetEventParameter(event.get(), kEventParamDirectObject, typeControlRef, sizeof(Control*), &box);
  EXPECT_EQ(SendEventToEventTarget(event.get(), GetControlEventTarget(box)), noErr);
  // With no draw handler, sending the event still returns noErr but records no drawing.
  EXPECT_TRUE(box->drawing().empty()) << "no handler: the standard look";
}

}  // namespace
}  // namespace pf::test
