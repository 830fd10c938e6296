#pragma once
// The parts of a print dialog script's lines that do not depend on how a gesture is made: the
// verbs and their dispatch, the control a line names, its end, the answers it queues for alerts
// and the colour picker, and pauses. Shared by the players of the scripted dialog and of the GTK
// window.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/script_events.h"
#include "host/script_line.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel::host {

// "control 'psjc' 120", for messages.
std::string ScriptControlName(const pf::Control* control);
// "control 'psjc' 120 (popup button)", for messages about what a kind of control takes.
std::string ScriptControlAndKind(const pf::Control* control);

// Which windows a script's control lookup searches.
enum class ScriptWindows {
  // Only windows on the screen: nobody can act on a hidden one, and one left behind by a pane
  // that was left out may hold callbacks into a library already closed.
  kOnScreen,
  kAll,
};

// SIG ID: the control in the front window (an open modal dialog), else in the other windows,
// front to back; nullptr with *error when there is none.
pf::ControlRef FindScriptControl(ScriptLine& line, ScriptWindows searched, std::string* error);

// "open PANE": the pane's name.
std::optional<std::string> ReadOpenPane(ScriptLine& line, std::string* error);

// "[N]" at the end of a click line: the part clicked (a radio group's button), 0 without one.
std::optional<long long> ReadClickPart(ScriptLine& line, std::string* error);

// True at the end of the line; false with *error naming what is left over.
bool ScriptLineEnds(ScriptLine& line, std::string* error);

// "color R G B" or "color cancel": the colour picker's next answer (*answer nullopt: cancel).
// false with *error for a malformed line.
bool ReadColorAnswer(ScriptLine& line, std::optional<pf::RGBColor>* answer, std::string* error);

// "alert N": the next alert's button, 1 to 4.
std::optional<pf::DialogItemIndex> ReadAlertAnswer(ScriptLine& line, std::string* error);

// "run MS": runs the main run loop that long (at most ten minutes), for timers and replies.
bool RunScriptPause(ScriptLine& line, std::string* error);

// The verbs of a script, each with the member of Player that plays it. A player names
// `friend struct ScriptVerbTable<Player>;` so that its handlers can stay private.
template <class Player>
using ScriptVerbs = std::vector<std::pair<std::string, bool (Player::*)(ScriptLine&, std::string*)>>;
template <class Player>
struct ScriptVerbTable {
  static const ScriptVerbs<Player>& Verbs() {
    static const ScriptVerbs<Player> verbs = {
        {"open", &Player::Open},       {"close", &Player::CloseShown}, {"click", &Player::Click},
        {"select", &Player::Select},   {"slide", &Player::Slide},      {"type", &Player::Type},
        {"key", &Player::Key},         {"paste", &Player::Paste},      {"command", &Player::Command},
        {"list", &Player::List},       {"color", &Player::Color},      {"alert", &Player::Alert},
        {"run", &Player::Run},         {"read", &Player::Read},        {"write", &Player::Write},
        {"print", &Player::Print},     {"summary", &Player::Summary},  {"show", &Player::Show},
    };
    return verbs;
  }
};

// Plays one line on `player`: its verb's handler; blank lines and comments do nothing; an
// unknown verb or a handler's failure becomes an "error" event for the line.
template <class Player>
void PlayScriptLine(Player& player, const std::string& text, int line_number, ScriptEvents& events) {
  ScriptLine line(text);
  std::string error;
  const std::optional<std::string> verb = line.Word(&error);
  if (!verb) {
    if (!error.empty()) events.Error(line_number, error);
    return;
  }
  const ScriptVerbs<Player>& verbs = ScriptVerbTable<Player>::Verbs();
  const auto found = std::find_if(verbs.begin(), verbs.end(), [&](const auto& entry) { return entry.first == *verb; });
  if (found == verbs.end()) {
    events.Error(line_number, "unknown verb \"" + *verb + "\"");
  } else if (!(player.*found->second)(line, &error)) {
    events.Error(line_number, error);
  }
}

}  // namespace vantorel::host
