#pragma once
// The parts of a print dialog script's lines that do not depend on how a gesture is made: the
// control a line names, its end, and the answers it queues for alerts and the colour picker.
// Shared by the players of the scripted dialog and of the GTK window.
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

// SIG ID: the control in the front window (an open modal dialog), else in the other windows,
// front to back; nullptr with *error when there is none.
pf::ControlRef FindScriptControl(ScriptLine& line, std::string* error);

// "[N]" at the end of a click line: the part clicked (a radio group's button), 0 without one.
std::optional<long long> ReadClickPart(ScriptLine& line, std::string* error);

// True at the end of the line; false with *error naming what is left over.
bool ScriptLineEnds(ScriptLine& line, std::string* error);

// "color R G B" or "color cancel": the colour picker's next answer (*answer nullopt: cancel).
// false with *error for a malformed line.
bool ReadColorAnswer(ScriptLine& line, std::optional<pf::RGBColor>* answer, std::string* error);

// "alert N": the next alert's button, 1 to 4.
std::optional<pf::DialogItemIndex> ReadAlertAnswer(ScriptLine& line, std::string* error);

// "run MS": how long the run loop runs, in seconds (at most ten minutes).
std::optional<double> ReadRunSeconds(ScriptLine& line, std::string* error);

// Plays one line on `player`: its verb's handler from `verbs`; blank lines and comments do
// nothing; an unknown verb or a handler's failure becomes an "error" event for the line.
template <class Player>
using ScriptVerbs = std::vector<std::pair<std::string, bool (Player::*)(ScriptLine&, std::string*)>>;
template <class Player>
void PlayScriptLine(Player& player, const ScriptVerbs<Player>& verbs, const std::string& text, int line_number,
                    ScriptEvents& events) {
  ScriptLine line(text);
  std::string error;
  const std::optional<std::string> verb = line.Word(&error);
  if (!verb) {
    if (!error.empty()) events.Error(line_number, error);
    return;
  }
  const auto found = std::find_if(verbs.begin(), verbs.end(), [&](const auto& entry) { return entry.first == *verb; });
  if (found == verbs.end()) {
    events.Error(line_number, "unknown verb \"" + *verb + "\"");
  } else if (!(player.*found->second)(line, &error)) {
    events.Error(line_number, error);
  }
}

}  // namespace vantorel::host
