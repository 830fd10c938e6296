#pragma once
// A clean toolkit per test, windows built from nib text, and an event recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace pf::test {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetToolkit(); }
  void TearDown() override { ResetToolkit(); }

  // A shown window made from one nib window description (the <window> element's content).
  Window* MakeWindow(const std::string& window_xml, bool show = true);
  Control* Find(Window* w, const char (&signature)[5], std::int32_t id);
};

// Records every (class, kind) that reaches the handler, with the control (direct object) when
// it is a control event; answers `result`.
struct Recorder {
  struct Entry {
    std::string where;
    EventClass event_class;
    EventKind kind;
    Control* control;
  };
  std::vector<Entry> log;

  // Installs on `target` for `types`; the log names the target `where`.
  EventHandlerRef Install(EventTargetRef target, std::string where, std::vector<EventTypeSpec> types,
                          OSStatus result = eventNotHandledErr);
  std::vector<std::string> Lines() const;  // "where cntl/13"

 private:
  struct Slot {
    Recorder* recorder;
    std::string where;
    OSStatus result;
  };
  std::vector<std::unique_ptr<Slot>> slots_;
  static OSStatus Handler(EventHandlerCallRef, EventRef event, void* user_data);
};

}  // namespace pf::test
