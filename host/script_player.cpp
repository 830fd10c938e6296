#include "host/script_player.h"

#include <algorithm>

#include "host/control_report.h"
#include "host/script_line.h"

namespace vantorel::host {
namespace {

constexpr long long kMaxRunMilliseconds = 10LL * 60 * 1000;

std::string ControlName(const pf::Control* control) {
  return "'" + pf::FourCCString(control->id().signature) + "' " + std::to_string(control->id().id);
}

// Why the toolkit refused a gesture, in the words of the person making it.
std::string Refusal(pf::OSStatus status, const pf::Control* control) {
  const std::string name = control ? "control " + ControlName(control) : std::string("the window");
  switch (status) {
    case pf::errControlHiddenOrDisabled:
      return name + " is hidden or dimmed";
    case pf::errNotInModalLoop:
      return name + " is outside the modal dialog that is open";
    case pf::errInvalidPartCode:
      return name + " has no such item";
    case pf::errDataNotSupported:
      return control ? name + " (" + std::string(pf::ControlKindName(control->kind())) + ") does not take that"
                     : name + " does not take that";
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

bool NoMore(ScriptLine& line, std::string* error) {
  if (line.AtEnd()) return true;
  *error = "unexpected \"" + line.Word().value_or("") + "\"";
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

const std::vector<std::pair<std::string, ScriptPlayer::Handler>>& ScriptPlayer::Verbs() {
  static const std::vector<std::pair<std::string, Handler>> verbs = {
      {"open", &ScriptPlayer::Open},       {"close", &ScriptPlayer::CloseShown}, {"click", &ScriptPlayer::Click},
      {"select", &ScriptPlayer::Select},   {"slide", &ScriptPlayer::Slide},      {"type", &ScriptPlayer::Type},
      {"key", &ScriptPlayer::Key},         {"paste", &ScriptPlayer::Paste},      {"command", &ScriptPlayer::Command},
      {"list", &ScriptPlayer::List},       {"color", &ScriptPlayer::Color},      {"alert", &ScriptPlayer::Alert},
      {"run", &ScriptPlayer::Run},         {"read", &ScriptPlayer::Read},        {"write", &ScriptPlayer::Write},
      {"print", &ScriptPlayer::Print},     {"summary", &ScriptPlayer::Summary},  {"show", &ScriptPlayer::Show},
  };
  return verbs;
}

void ScriptPlayer::PlayLine(const std::string& text) {
  ScriptLine line(text);
  std::string error;
  const std::optional<std::string> verb = line.Word(&error);
  if (!verb) {
    if (!error.empty()) events_.Error(line_number_, error);
    return;  // blank or comment
  }
  const auto& verbs = Verbs();
  const auto found = std::find_if(verbs.begin(), verbs.end(), [&](const auto& entry) { return entry.first == *verb; });
  if (found == verbs.end()) {
    events_.Error(line_number_, "unknown verb \"" + *verb + "\"");
    return;
  }
  if (!(this->*found->second)(line, &error)) events_.Error(line_number_, error);
}

pf::ControlRef ScriptPlayer::FindControl(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> signature = line.Code(error);
  if (!signature) return nullptr;
  const std::optional<long long> id = line.Number(INT32_MIN, INT32_MAX, error);
  if (!id) return nullptr;
  const pf::ControlID control_id{*signature, static_cast<std::int32_t>(*id)};
  // The front window first (the open modal dialog), then the other windows on the screen, front
  // to back. Hidden windows are not searched: nobody can act on them, and one left behind by a
  // pane that was left out may hold callbacks into a library already closed.
  std::vector<pf::WindowRef> windows = pf::AllWindows();
  if (pf::WindowRef front = pf::FrontWindow()) windows.insert(windows.begin(), front);
  for (pf::WindowRef window : windows) {
    pf::ControlRef control = nullptr;
    if (window->visible() && pf::GetControlByID(window, &control_id, &control) == pf::noErr) return control;
  }
  *error = "no control '" + pf::FourCCString(*signature) + "' " + std::to_string(*id);
  return nullptr;
}

bool ScriptPlayer::ModalDialogOpen(std::string* error) const {
  if (sessions_.size() <= 1) return false;
  *error = "a modal dialog is open";
  return true;
}

void ScriptPlayer::SyncAll(SyncDirection direction) {
  for (const PaneStatus& result : host_.Sync(direction)) events_.Sync(result, direction);
}

// ---- verbs

bool ScriptPlayer::Open(ScriptLine& line, std::string* error) {
  const std::optional<std::string> pane = line.Word();
  if (!pane) {
    *error = "open needs a pane name";
    return false;
  }
  if (!NoMore(line, error) || ModalDialogOpen(error)) return false;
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
  if (!NoMore(line, error) || ModalDialogOpen(error)) return false;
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
  long long part = 0;
  if (!line.AtEnd()) {
    const std::optional<long long> n = line.Number(1, INT16_MAX, error);
    if (!n) return false;
    part = *n;
  }
  if (!NoMore(line, error)) return false;
  return Played(pf::ClickControl(control, static_cast<pf::ControlPartCode>(part)), control, error);
}

bool ScriptPlayer::Select(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> n = line.Number(1, INT16_MAX, error);
  if (!n || !NoMore(line, error)) return false;
  switch (control->kind()) {
    case pf::ControlKind::kPopupButton:
      return Played(pf::SelectPopupItem(control, static_cast<int>(*n)), control, error);
    case pf::ControlKind::kRadioGroup:
    case pf::ControlKind::kTab:
      return Played(pf::ClickControl(control, static_cast<pf::ControlPartCode>(*n)), control, error);
    default:
      *error = "control " + ControlName(control) + " (" + std::string(pf::ControlKindName(control->kind())) +
               ") has no items to choose from";
      return false;
  }
}

bool ScriptPlayer::Slide(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  const std::optional<long long> value = line.Number(INT32_MIN, INT32_MAX, error);
  if (!value || !NoMore(line, error)) return false;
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
  if (!code || !NoMore(line, error)) return false;
  return Played(pf::TypeKey(control, static_cast<char>(*code)), control, error);
}

bool ScriptPlayer::Paste(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control) return false;
  return Played(pf::PasteText(control, line.Rest()), control, error);
}

bool ScriptPlayer::Command(ScriptLine& line, std::string* error) {
  const std::optional<std::uint32_t> command = line.Code(error);
  if (!command || !NoMore(line, error)) return false;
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
  if (!item || !NoMore(line, error)) return false;
  return Played(pf::SelectListItem(control, static_cast<pf::DataBrowserItemID>(*item)), control, error);
}

bool ScriptPlayer::Color(ScriptLine& line, std::string* error) {
  ScriptLine peek = line;
  if (peek.Word() == "cancel") {
    line = peek;
    if (!NoMore(line, error)) return false;
    front_end_.QueueColorAnswer(std::nullopt);
    return true;
  }
  std::uint16_t rgb[3] = {};
  for (std::uint16_t& component : rgb) {
    const std::optional<long long> value = line.Number(0, 65535, error);
    if (!value) return false;
    component = static_cast<std::uint16_t>(*value);
  }
  if (!NoMore(line, error)) return false;
  front_end_.QueueColorAnswer(pf::RGBColor{rgb[0], rgb[1], rgb[2]});
  return true;
}

bool ScriptPlayer::Alert(ScriptLine& line, std::string* error) {
  const std::optional<long long> button = line.Number(1, 4, error);
  if (!button || !NoMore(line, error)) return false;
  front_end_.QueueAlertAnswer(static_cast<pf::DialogItemIndex>(*button));
  return true;
}

bool ScriptPlayer::Run(ScriptLine& line, std::string* error) {
  const std::optional<long long> milliseconds = line.Number(0, kMaxRunMilliseconds, error);
  if (!milliseconds || !NoMore(line, error)) return false;
  pf::RunLoop::Main().Run([] { return false; }, static_cast<double>(*milliseconds) / 1000.0);
  return true;
}

bool ScriptPlayer::Read(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  SyncAll(kSyncSettingsToControls);
  return true;
}

bool ScriptPlayer::Write(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  SyncAll(kSyncControlsToSettings);
  return true;
}

bool ScriptPlayer::Print(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  pf::ControlRef button = dialog_.print_button();
  if (!Played(pf::ClickControl(button), button, error)) return false;
  SyncAll(kSyncControlsToSettings);
  return true;
}

bool ScriptPlayer::Summary(ScriptLine& line, std::string* error) {
  if (!NoMore(line, error)) return false;
  for (const PaneSummary& summary : host_.Summary()) events_.Summary(summary);
  return true;
}

bool ScriptPlayer::Show(ScriptLine& line, std::string* error) {
  pf::ControlRef control = FindControl(line, error);
  if (!control || !NoMore(line, error)) return false;
  events_.Control(DescribeControl(control));
  return true;
}

}  // namespace vantorel::host
