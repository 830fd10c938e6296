/*
 * Plays a print dialog script from the main run loop, one line per posted task. Each nested
 * application-modal loop pushes a Session onto sessions_, and only the innermost session plays
 * lines. When that loop ends, its session is dropped and the one around it is scheduled again.
 * Verbs are found by name in a table of member pointers. Each verb parses its own arguments, acts
 * through ScriptGestures, and on failure becomes an error event carrying the line number.
 */
#include "host/script_player.h"
#include "host/settings_json.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <optional>

#include "host/control_report.h"
#include "host/print_dialog_panes.h"
#include "host/script_line.h"

namespace vantorel::host {
namespace {

// The largest argument a run line accepts: ten minutes.
constexpr long long kMaxRunMilliseconds = 10LL * 60 * 1000;
// How long a wait line lets pending work go on before it fails.
constexpr double kMaxWaitSeconds = 60.0;

// True at the end of the line; false with *error naming what is left over.
bool LineEnds(ScriptLine& line, std::string* error) {
  // AtEnd treats a trailing comment as the end, so "print # go" passes.
  if (line.AtEnd()) return true;
  *error = "unexpected " + QuotedForMessage(line.Word().value_or(""));
  return false;
}

}  // namespace

ScriptPlayer::ScriptPlayer(ScriptGestures& gestures, PaneHost& host, ScriptEvents& events, std::istream& script)
    : gestures_(gestures), host_(host), events_(events), script_(script) {
  // Every notice from the gestures lands in the player. Alerts become events, modal loops push and
  // pop sessions, and stalls and may_play schedule the innermost session.
  gestures_.Listen({.alert_shown = [this](const pf::AlertSpec& alert) { events_.Alert(alert); },
                    .modal_began = [this](pf::WindowRef window) { ModalBegan(window); },
                    .modal_ended = [this](pf::WindowRef window) { ModalEnded(window); },
                    .stalled = [this] { return Stalled(); },
                    .may_play = [this] { ScheduleInnermost(); }});
}

ScriptPlayer::~ScriptPlayer() {
  *alive_ = false;
  // Clears the listeners so no notice reaches a destroyed player.
  gestures_.Listen({});
}

void ScriptPlayer::Play() {
  gestures_.WaitUntilShown();
  // The outermost session has no window; it stands for the main loop itself.
  sessions_ = {std::make_shared<Session>()};
  Schedule(sessions_.front());
  // The loop stops only when the script or the dialog has ended, no nested session is left, and
  // the outer session is not mid-line. An open modal dialog therefore keeps the run going until
  // EndOfScript closes it.
  pf::RunLoop::Main().Run([this] {
    return (finished_ || gestures_.DialogEnded()) && sessions_.size() == 1 && !sessions_.front()->playing;
  });
  sessions_.clear();
}

// ---- sessions: where the next line is played

void ScriptPlayer::Schedule(const std::shared_ptr<Session>& session) {
  // pending keeps at most one queued task per session, and an ended session is never scheduled.
  if (session->ended || session->pending) return;
  session->pending = true;
  // The task holds the session by shared pointer, so the session stays valid even after ModalEnded
  // has erased it from sessions_.
  pf::RunLoop::Main().Post([this, alive = alive_, session] {
    if (*alive) Pump(session);
  });
}

void ScriptPlayer::ScheduleInnermost() {
  if (!sessions_.empty()) Schedule(sessions_.back());
}

void ScriptPlayer::Pump(const std::shared_ptr<Session>& session) {
  // Cleared first so the session can be scheduled again, even from inside PlayLine.
  session->pending = false;
  // A task left behind by a loop that has ended, or posted for a loop that another has since
  // entered, plays nothing: the innermost loop plays, and an outer one is scheduled again when
  // the inner one ends. Nor is a line played while an alert waits: its answer comes first.
  if (session->ended || session->playing || session != sessions_.back() || !gestures_.MayPlay()) return;
  std::string text;
  // Once finished_ is set, every later pump of any session comes here, so each nested session in
  // turn quits its modal loop.
  if (finished_ || gestures_.DialogEnded() || !std::getline(script_, text)) {
    finished_ = true;
    EndOfScript(session);
    return;
  }
  // Line numbers count every line read, blank and comment lines included, starting at 1.
  ++line_number_;
  // playing marks the session as mid-line. A modal loop that the line enters pushes a new session,
  // which plays the following lines until its loop ends.
  session->playing = true;
  PlayLine(text);
  session->playing = false;
  // If the line entered a modal loop that is still running, this session is no longer innermost
  // and waits; ModalEnded schedules it again.
  if (session == sessions_.back()) Schedule(session);
}

void ScriptPlayer::EndOfScript(const std::shared_ptr<Session>& session) {
  // The outermost session has no modal loop to quit; the condition in Play ends the run.
  if (!session->window) return;
  // The error is reported once, even when several nested dialogs are closed this way.
  if (!reported_open_dialog_) {
    reported_open_dialog_ = true;
    events_.Error(line_number_, "the script ended while a modal dialog was open; it is closed unanswered");
  }
  // The session leaves sessions_ when the modal_ended notice for this window arrives.
  pf::QuitAppModalLoopForWindow(session->window);
}

void ScriptPlayer::ModalBegan(pf::WindowRef window) {
  // Notices before Play starts or after it returns make no sessions.
  if (sessions_.empty()) return;  // not playing (a pane's Initialize or Terminate)
  sessions_.push_back(std::make_shared<Session>(Session{.window = window}));
  Schedule(sessions_.back());
}

void ScriptPlayer::ModalEnded(pf::WindowRef window) {
  if (sessions_.empty()) return;
  // The search runs from the innermost session outward. std::next(it).base() is the forward
  // iterator to the same element, which erase needs.
  for (auto it = sessions_.rbegin(); it != sessions_.rend(); ++it) {
    if ((*it)->window != window) continue;
    (*it)->ended = true;
    sessions_.erase(std::next(it).base());
    break;
  }
  // The loop around it goes on where it left off: at once when it was waiting, else after the
  // line it is playing.
  if (!sessions_.empty() && !sessions_.back()->playing) Schedule(sessions_.back());
}

bool ScriptPlayer::Stalled() {
  if (sessions_.empty()) return false;
  Schedule(sessions_.back());
  // Returns true when a task for the innermost session is queued, giving the modal loop work; an
  // ended session stays unqueued and yields false.
  return sessions_.back()->pending;
}

// ---- lines

const std::vector<std::pair<std::string, ScriptPlayer::Verb>>& ScriptPlayer::Verbs() {
  // The table is searched in order by exact, case-sensitive name.
  static const std::vector<std::pair<std::string, Verb>> verbs = {
      {"open", &ScriptPlayer::Open},       {"close", &ScriptPlayer::CloseShown}, {"click", &ScriptPlayer::Click},
      {"select", &ScriptPlayer::Select},   {"slide", &ScriptPlayer::Slide},      {"type", &ScriptPlayer::Type},
      {"key", &ScriptPlayer::Key},         {"paste", &ScriptPlayer::Paste},      {"command", &ScriptPlayer::Command},
      {"list", &ScriptPlayer::List},       {"color", &ScriptPlayer::Color},      {"alert", &ScriptPlayer::Alert},
      {"run", &ScriptPlayer::Run},         {"read", &ScriptPlayer::Read},        {"write", &ScriptPlayer::Write},
      {"print", &ScriptPlayer::Print},     {"summary", &ScriptPlayer::Summary},  {"show", &ScriptPlayer::Show},
      {"printer", &ScriptPlayer::Printer}, {"wait", &ScriptPlayer::Wait},
  };
  return verbs;
}

// Blank lines and comments do nothing; an unknown verb or a verb's failure is an error event.
void ScriptPlayer::PlayLine(const std::string& text) {
  ScriptLine line(text);
  std::string error;
  const std::optional<std::string> verb = line.Word(&error);
  if (!verb) {
    // A blank or comment-only line gives no verb and no error; only an unclosed quote in the verb
    // is reported.
    if (!error.empty()) events_.Error(line_number_, error);
    return;
  }
  const auto& verbs = Verbs();
  const auto found = std::find_if(verbs.begin(), verbs.end(), [&](const auto& entry) { return entry.first == *verb; });
  if (found == verbs.end()) {
    events_.Error(line_number_, "unknown verb " + QuotedForMessage(*verb));
  } else if (!(this->*found->second)(line, &error)) {
    events_.Error(line_number_, error);
  }
}

pf::ControlRef ScriptPlayer::FindControl(ScriptLine& line, std::string* error) {
  return FindScriptControl(line, gestures_.searched_windows(), error);
}

pf::ControlRef ScriptPlayer::Target(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  // Target adds the gestures' reach check. Click, Select and Show use FindControl and leave
  // reaching to the gesture or skip it.
  return control && gestures_.Reach(control, error) ? control : nullptr;
}

bool ScriptPlayer::ModalDialogOpen(std::string* error) const {
  // The outermost session is always there while playing, so more than one session means a modal
  // loop is nested.
  if (sessions_.size() <= 1) return false;
  *error = "a modal dialog is open";
  return true;
}

// ---- verbs

bool ScriptPlayer::Open(ScriptLine& line, std::string* error) {
  const std::optional<std::string> pane = line.Word();
  if (!pane) {
    *error = "open needs a pane name";
    return false;
  }
  if (!LineEnds(line, error) || ModalDialogOpen(error)) return false;
  // summary_entry is nullopt by default, which never equals a string, so then only a loaded pane
  // passes.
  if (*pane != gestures_.summary_entry() && !host_.Find(*pane)) {
    *error = "no pane " + QuotedForMessage(*pane) + " in the dialog";
    return false;
  }
  gestures_.OpenPane(*pane);
  return true;
}

bool ScriptPlayer::CloseShown(ScriptLine& line, std::string* error) {
  if (!LineEnds(line, error) || ModalDialogOpen(error)) return false;
  if (gestures_.shown_pane().empty()) {
    *error = "no pane is shown";
    return false;
  }
  gestures_.CloseShownPane();
  return true;
}

bool ScriptPlayer::Click(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  long long part = 0;
  // Without a part number, part 0 clicks the control itself; a given part starts at 1.
  if (!line.AtEnd()) {
    const std::optional<long long> n = line.Number(1, INT16_MAX, error);
    if (!n) return false;
    part = *n;
  }
  return LineEnds(line, error) && gestures_.Click(control, part, error);
}

bool ScriptPlayer::Select(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> n = line.Number(1, INT16_MAX, error);
  if (!n || !LineEnds(line, error)) return false;
  // The kind check comes after the line is fully parsed, so a syntax error is reported ahead of a
  // wrong kind.
  return ScriptControlChoosable(control, error) && gestures_.Select(control, *n, error);
}

bool ScriptPlayer::Slide(ScriptLine& line, std::string* error) {
  pf::ControlRef control = Target(line, error);
  if (!control) return false;
  const std::optional<long long> value = line.Number(INT32_MIN, INT32_MAX, error);
  if (!value || !LineEnds(line, error)) return false;
  return gestures_.Slide(control, static_cast<std::int32_t>(*value), error);
}

bool ScriptPlayer::Type(ScriptLine& line, std::string* error) {
  pf::ControlRef control = Target(line, error);
  // Rest takes the text as written, so a '#' in it is typed too, and no LineEnds check follows.
  return control && gestures_.Type(control, line.Rest(), error);
}

bool ScriptPlayer::Key(ScriptLine& line, std::string* error) {
  pf::ControlRef control = Target(line, error);
  if (!control) return false;
  const std::optional<long long> code = line.Number(0, 255, error);
  if (!code || !LineEnds(line, error)) return false;
  return gestures_.Key(control, static_cast<int>(*code), error);
}

bool ScriptPlayer::Paste(ScriptLine& line, std::string* error) {
  pf::ControlRef control = Target(line, error);
  return control && gestures_.Paste(control, line.Rest(), error);
}

bool ScriptPlayer::Command(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> command = line.Code(error);
  if (!command || !LineEnds(line, error)) return false;
  return gestures_.Command(*command, error);
}

bool ScriptPlayer::List(ScriptLine& line, std::string* error) {
  pf::ControlRef control = Target(line, error);
  if (!control) return false;
  // Item 0 is refused; numbers run from 1.
  const std::optional<long long> item = line.Number(1, UINT32_MAX, error);
  if (!item || !LineEnds(line, error)) return false;
  return gestures_.List(control, static_cast<pf::DataBrowserItemID>(*item), error);
}

bool ScriptPlayer::Color(ScriptLine& line, std::string* error) {
  // peek is a copy of the cursor. If its next word is not "cancel", the original line is read
  // again from the same place for the numbers.
  if (ScriptLine peek = line; peek.Word() == "cancel") {
    line = peek;
    if (!LineEnds(line, error)) return false;
    gestures_.QueueColorAnswer(std::nullopt);
    return true;
  }
  pf::RGBColor colour;
  // Reads red, green and blue in that order, each from 0 to 65535; "color 65535 0 0" queues full
  // red.
  for (std::uint16_t* component : {&colour.red, &colour.green, &colour.blue}) {
    const std::optional<long long> value = line.Number(0, 65535, error);
    if (!value) return false;
    *component = static_cast<std::uint16_t>(*value);
  }
  if (!LineEnds(line, error)) return false;
  gestures_.QueueColorAnswer(colour);
  return true;
}

bool ScriptPlayer::Alert(ScriptLine& line, std::string* error) {
  // Only buttons 1 to 4 are accepted.
  const std::optional<long long> button = line.Number(1, 4, error);
  if (!button || !LineEnds(line, error)) return false;
  gestures_.QueueAlertAnswer(static_cast<pf::DialogItemIndex>(*button));
  return true;
}

// Runs the main run loop that long (at most ten minutes), for timers and replies.
bool ScriptPlayer::Run(ScriptLine& line, std::string* error) {
  const std::optional<long long> milliseconds = line.Number(0, kMaxRunMilliseconds, error);
  if (!milliseconds || !LineEnds(line, error)) return false;
  // The predicate never stops the loop, so it runs the whole time; 1500 ms becomes 1.5 seconds.
  pf::RunLoop::Main().Run([] { return false; }, static_cast<double>(*milliseconds) / 1000.0);
  return true;
}

bool ScriptPlayer::Wait(ScriptLine& line, std::string* error) {
  if (!LineEnds(line, error)) return false;
  pf::RunLoop& loop = pf::RunLoop::Main();
  // Runs until nothing is pending or a minute has passed; the check after the loop tells which
  // happened.
  loop.Run([&loop] { return !loop.HasPendingWork(); }, kMaxWaitSeconds);
  if (!loop.HasPendingWork()) return true;
  *error = "wait: still busy after a minute";
  return false;
}

bool ScriptPlayer::Read(ScriptLine& line, std::string* error) {
  if (!LineEnds(line, error)) return false;
  // read copies settings into every pane's controls and write copies the other way; each pane's
  // result becomes a sync event.
  SyncPanesInDialog(host_, events_, kSyncSettingsToControls);
  return true;
}

bool ScriptPlayer::Write(ScriptLine& line, std::string* error) {
  if (!LineEnds(line, error)) return false;
  SyncPanesInDialog(host_, events_, kSyncControlsToSettings);
  return true;
}

bool ScriptPlayer::Print(ScriptLine& line, std::string* error) {
  return LineEnds(line, error) && gestures_.Print(error);
}

bool ScriptPlayer::Printer(ScriptLine& line, std::string* error) {
  const std::optional<std::string> printer = line.Word();
  if (!printer) {
    *error = "printer needs a printer name";
    return false;
  }
  // Refused while a modal dialog is open, like open and close.
  return LineEnds(line, error) && !ModalDialogOpen(error) && gestures_.ChoosePrinter(*printer, error);
}

bool ScriptPlayer::Summary(ScriptLine& line, std::string* error) {
  if (!LineEnds(line, error)) return false;
  ReportPaneSummaries(host_, events_);
  return true;
}

bool ScriptPlayer::Show(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control || !LineEnds(line, error)) return false;
  // The model's description comes first, then the gestures add what their side shows.
  nlohmann::json report = DescribeControl(control);
  gestures_.AddToReport(control, &report);
  events_.Control(std::move(report));
  return true;
}

}  // namespace vantorel::host
