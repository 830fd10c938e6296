/*
 * Helpers shared by the toolkit tests. MakeWindow wraps one window description in a `<nib>`
 * element, parses it, creates that nib's first window and shows it if asked. Find looks a control
 * up by its four-character signature and id. Recorder::Install gives each installation its own
 * Slot, holding the log name and the status to answer, and passes that Slot as the handler's user
 * data. Handler then appends one Entry per delivered event to the owning Recorder's log, and Lines
 * formats that log. Failures are reported as non-fatal gtest expectations, and the helpers return
 * nullptr so the calling test can go on.
 */
#include "toolkit_fixture.h"

namespace pf::test {

Window* ToolkitTest::MakeWindow(const std::string& window_xml, bool show) {
  std::string error;
  auto nib = NibReference::Parse("<nib>" + window_xml + "</nib>", &error);
  EXPECT_TRUE(nib) << error;
  if (!nib || nib->windows().empty()) return nullptr;
  Window* window = nullptr;
  EXPECT_EQ(CreateWindowFromNib(nib, nib->windows().begin()->first, &window), noErr);
  if (window && show) ShowWindow(window);
  return window;
}

Control* ToolkitTest::Find(Window* w, const char (&signature)[5], std::int32_t id) {
  const ControlID cid{FourCC(signature), id};
  Control* control = nullptr;
  EXPECT_EQ(GetControlByID(w, &cid, &control), noErr) << signature << " " << id;
  return control;
}

EventHandlerRef Recorder::Install(EventTargetRef target, std::string where, std::vector<EventTypeSpec> types,
                                  OSStatus result) {
  // Each Slot is held by unique_ptr, so its address stays fixed as slots_ grows. That address is
  // the user data the handler receives.
  slots_.push_back(std::make_unique<Slot>(Slot{this, std::move(where), result}));
  EventHandlerRef ref = nullptr;
  EXPECT_EQ(InstallEventHandler(target, Handler, static_cast<std::uint32_t>(types.size()), types.data(),
                                slots_.back().get(), &ref),
            noErr);
  return ref;
}

OSStatus Recorder::Handler(EventHandlerCallRef, EventRef event, void* user_data) {
  auto* slot = static_cast<Slot*>(user_data);
  Control* control = nullptr;
  // The status is ignored. For events without a control direct object, `control` stays nullptr.
  GetEventParameter(event, kEventParamDirectObject, typeControlRef, nullptr, sizeof control, nullptr, &control);
  slot->recorder->log.push_back({slot->where, GetEventClass(event), GetEventKind(event), control});
  return slot->result;
}

std::vector<std::string> Recorder::Lines() const {
  std::vector<std::string> lines;
  // Each line is where, a space, the class as four characters, a slash and the kind in decimal.
  for (const auto& e : log) lines.push_back(e.where + " " + FourCCString(e.event_class) + "/" + std::to_string(e.kind));
  return lines;
}

}  // namespace pf::test
