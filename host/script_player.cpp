#include "host/script_player.h"

#include <iterator>

#include "host/control_report.h"
#include "host/print_dialog_panes.h"
#include "host/script_line.h"
#include "host/script_verbs.h"

namespace vantorel::host {
namespace {

// Why the toolkit refused a gesture, in the words of the person making it.
std::string Refusal(pf::OSStatus status, const pf::Control* control) {
  const std::string name = control ? ScriptControlName(control) : std::string("the window");
  switch (status) {
    case pf::errControlHiddenOrDisabled:
      return name + " is hidden or dimmed";
    case pf::errNotInModalLoop:
      return name + " is outside the modal dialog that is open";
    case pf::errInvalidPartCode:
      return name + " has no such item";
    case pf::errDataNotSupported:
      return (control ? ScriptControlAndKind(control) : name) + " does not take that";
    case pf::errDataBrowserItemNotFound:
      return name + " has no such list item";
    default:
      return name + " refused it (status " + std::to_string(status) + ")";
  }
}

bool Played(pf::OSStatus status, const pf::Control* control, std::string* error) {
  if (status == pf::noErr) return true;
  *error = Refusal(status, control);
  return false;
}

}  // namespace

ScriptPlayer::ScriptPlayer(PaneHost& host, PrintDialogWindow& dialog, ScriptEvents& events, std::istream& script)
    : host_(host),
      dialog_(dialog),
      events_(events),
      script_(script),
      front_end_({.alert_shown = [this](const pf::AlertSpec& alert) { events_.Alert(alert); },
                  .modal_began = [this](pf::WindowRef window) { ModalBegan(window); },
                  .modal_ended = [this](pf::WindowRef window) { ModalEnded(window); },
                  .window_disposing = [this](pf::WindowRef window) { ModalEnded(window); },
                  .stalled = [this](int) { return Stalled(); }}),
      installation_(front_end_) {}

ScriptPlayer::~ScriptPlayer() { *alive_ = false; }

void ScriptPlayer::Play() {
  sessions_ = {std::make_shared<Session>()};
  Schedule(sessions_.front());
  pf::RunLoop::Main().Run([this] { return finished_ && sessions_.size() == 1 && !sessions_.front()->playing; });
  sessions_.clear();
}

// ---- sessions: where the next line is played

void ScriptPlayer::Schedule(const std::shared_ptr<Session>& session) {
  if (session->ended || session->pending) return;
  session->pending = true;
  pf::RunLoop::Main().Post([this, alive = alive_, session] {
    if (*alive) Pump(session);
  });
}

void ScriptPlayer::Pump(const std::shared_ptr<Session>& session) {
  session->pending = false;
  // A task left behind by a loop that has ended, or posted for a loop that another has since
  // entered, plays nothing: the innermost loop plays, and an outer one is scheduled again when
  // the inner one ends.
  if (session->ended || session->playing || session != sessions_.back()) return;
  std::string text;
  if (finished_ || !std::getline(script_, text)) {
    finished_ = true;
    EndOfScript(session);
    return;
  }
  ++line_number_;
  session->playing = true;
  PlayLine(text);
  session->playing = false;
  if (session == sessions_.back()) Schedule(session);
}

void ScriptPlayer::EndOfScript(const std::shared_ptr<Session>& session) {
  if (!session->window) return;
  if (!reported_open_dialog_) {
    reported_open_dialog_ = true;
    events_.Error(line_number_, "the script ended while a modal dialog was open; it is closed unanswered");
  }
  pf::QuitAppModalLoopForWindow(session->window);
}

void ScriptPlayer::ModalBegan(pf::WindowRef window) {
  if (sessions_.empty()) return;  // not playing (a pane's Initialize or Terminate)
  sessions_.push_back(std::make_shared<Session>(Session{.window = window}));
  Schedule(sessions_.back());
}

void ScriptPlayer::ModalEnded(pf::WindowRef window) {
  if (sessions_.empty()) return;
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
  return sessions_.back()->pending;
}

// ---- lines

void ScriptPlayer::PlayLine(const std::string& text) { PlayScriptLine(*this, text, line_number_, events_); }

pf::ControlRef ScriptPlayer::FindControl(ScriptLine& line, std::string* error) {
  return FindScriptControl(line, ScriptWindows::kOnScreen, error);
}

bool ScriptPlayer::ModalDialogOpen(std::string* error) const {
  if (sessions_.size() <= 1) return false;
  *error = "a modal dialog is open";
  return true;
}

// ---- verbs

bool ScriptPlayer::Open(ScriptLine& line, std::string* error) {
  const std::optional<std::string> pane = ReadOpenPane(line, error);
  if (!pane || ModalDialogOpen(error)) return false;
  if (!host_.Find(*pane)) {
    *error = "no pane \"" + *pane + "\" in the dialog";
    return false;
  }
  if (*pane == shown_pane_) return true;
  if (!shown_pane_.empty()) {
    const OSStatus status = host_.Close(shown_pane_).value_or(0);
    events_.Close(shown_pane_, status);
    if (status != 0) return true;  // the pane keeps the user; its alert says why
    dialog_.ShowPaneArea(shown_pane_, false);
  }
  shown_pane_ = *pane;
  dialog_.ShowPaneArea(shown_pane_, true);
  events_.Open(shown_pane_, host_.Open(shown_pane_).value_or(0));
  return true;
}

bool ScriptPlayer::CloseShown(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error) || ModalDialogOpen(error)) return false;
  if (shown_pane_.empty()) {
    *error = "no pane is shown";
    return false;
  }
  const OSStatus status = host_.Close(shown_pane_).value_or(0);
  events_.Close(shown_pane_, status);
  if (status == 0) {
    dialog_.ShowPaneArea(shown_pane_, false);
    shown_pane_.clear();
  }
  return true;
}

bool ScriptPlayer::Click(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> part = ReadClickPart(line, error);
  if (!part) return false;
  return Played(pf::ClickControl(control, static_cast<pf::ControlPartCode>(*part)), control, error);
}

bool ScriptPlayer::Select(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> n = line.Number(1, INT16_MAX, error);
  if (!n || !ScriptLineEnds(line, error)) return false;
  switch (control->kind()) {
    case pf::ControlKind::kPopupButton:
      return Played(pf::SelectPopupItem(control, static_cast<int>(*n)), control, error);
    case pf::ControlKind::kRadioGroup:
    case pf::ControlKind::kTab:
      return Played(pf::ClickControl(control, static_cast<pf::ControlPartCode>(*n)), control, error);
    default:
      *error = ScriptControlAndKind(control) + " has no items to choose from";
      return false;
  }
}

bool ScriptPlayer::Slide(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> value = line.Number(INT32_MIN, INT32_MAX, error);
  if (!value || !ScriptLineEnds(line, error)) return false;
  return Played(pf::SlideTo(control, static_cast<std::int32_t>(*value)), control, error);
}

bool ScriptPlayer::Type(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  return Played(pf::TypeText(control, line.Rest()), control, error);
}

bool ScriptPlayer::Key(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> code = line.Number(0, 255, error);
  if (!code || !ScriptLineEnds(line, error)) return false;
  return Played(pf::TypeKey(control, static_cast<char>(*code)), control, error);
}

bool ScriptPlayer::Paste(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  return Played(pf::PasteText(control, line.Rest()), control, error);
}

bool ScriptPlayer::Command(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> command = line.Code(error);
  if (!command || !ScriptLineEnds(line, error)) return false;
  pf::WindowRef front = pf::FrontWindow();
  if (!front) {
    *error = "no window to send the command to";
    return false;
  }
  return Played(pf::SendCommand(front, *command), nullptr, error);
}

bool ScriptPlayer::List(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> item = line.Number(1, UINT32_MAX, error);
  if (!item || !ScriptLineEnds(line, error)) return false;
  return Played(pf::SelectListItem(control, static_cast<pf::DataBrowserItemID>(*item)), control, error);
}

bool ScriptPlayer::Color(ScriptLine& line, std::string* error) {
  std::optional<pf::RGBColor> answer;
  if (!ReadColorAnswer(line, &answer, error)) return false;
  front_end_.QueueColorAnswer(answer);
  return true;
}

bool ScriptPlayer::Alert(ScriptLine& line, std::string* error) {
  const std::optional<pf::DialogItemIndex> button = ReadAlertAnswer(line, error);
  if (button) front_end_.QueueAlertAnswer(*button);
  return button.has_value();
}

bool ScriptPlayer::Run(ScriptLine& line, std::string* error) {
  return RunScriptPause(line, error);
}

bool ScriptPlayer::Read(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  SyncPanesInDialog(host_, events_, kSyncSettingsToControls);
  return true;
}

bool ScriptPlayer::Write(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  SyncPanesInDialog(host_, events_, kSyncControlsToSettings);
  return true;
}

bool ScriptPlayer::Print(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  pf::ControlRef button = dialog_.print_button();
  if (!Played(pf::ClickControl(button), button, error)) return false;
  SyncPanesInDialog(host_, events_, kSyncControlsToSettings);
  return true;
}

bool ScriptPlayer::Summary(ScriptLine& line, std::string* error) {
  if (!ScriptLineEnds(line, error)) return false;
  ReportPaneSummaries(host_, events_);
  return true;
}

bool ScriptPlayer::Show(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control || !ScriptLineEnds(line, error)) return false;
  events_.Control(DescribeControl(control));
  return true;
}

}  // namespace vantorel::host
