#pragma once
// The controls a print dialog script's lines name: how messages name them, and where a line's
// SIG ID is looked for.
#include <string>

#include "host/script_line.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel::host {

// "control 'psjc' 120", for messages.
std::string ScriptControlName(const pf::Control* control);
// "control 'psjc' 120 (popup button)", for messages about what a kind of control takes.
std::string ScriptControlAndKind(const pf::Control* control);

// A popup, radio group or tab, whose items a line chooses from; false with *error otherwise.
bool ScriptControlChoosable(const pf::Control* control, std::string* error);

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

}  // namespace vantorel::host
