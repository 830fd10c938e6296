#include "host/script_verbs.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace vantorel::host {
namespace {

constexpr long long kMaxRunMilliseconds = 10LL * 60 * 1000;

}  // namespace

std::string ScriptControlName(const pf::Control* control) {
  return "control '" + pf::FourCCString(control->id().signature) + "' " + std::to_string(control->id().id);
}

std::string ScriptControlAndKind(const pf::Control* control) {
  return ScriptControlName(control) + " (" + std::string(pf::ControlKindName(control->kind())) + ")";
}

pf::ControlRef FindScriptControl(ScriptLine& line, ScriptWindows searched, std::string* error) {
  const std::optional<std::uint32_t> signature = line.Code(error);
  if (!signature) return nullptr;
  const std::optional<long long> id = line.Number(INT32_MIN, INT32_MAX, error);
  if (!id) return nullptr;
  const pf::ControlID control_id{*signature, static_cast<std::int32_t>(*id)};
  std::vector<pf::WindowRef> windows = pf::AllWindows();
  if (pf::WindowRef front = pf::FrontWindow()) windows.insert(windows.begin(), front);
  for (pf::WindowRef window : windows) {
    pf::ControlRef control = nullptr;
    if (searched == ScriptWindows::kOnScreen && !window->visible()) continue;
    if (pf::GetControlByID(window, &control_id, &control) == pf::noErr) return control;
  }
  *error = "no control '" + pf::FourCCString(*signature) + "' " + std::to_string(*id);
  return nullptr;
}

std::optional<std::string> ReadOpenPane(ScriptLine& line, std::string* error) {
  std::optional<std::string> pane = line.Word();
  if (!pane) {
    *error = "open needs a pane name";
    return std::nullopt;
  }
  if (!ScriptLineEnds(line, error)) return std::nullopt;
  return pane;
}

std::optional<long long> ReadClickPart(ScriptLine& line, std::string* error) {
  long long part = 0;
  if (!line.AtEnd()) {
    const std::optional<long long> n = line.Number(1, INT16_MAX, error);
    if (!n) return std::nullopt;
    part = *n;
  }
  if (!ScriptLineEnds(line, error)) return std::nullopt;
  return part;
}

bool ScriptLineEnds(ScriptLine& line, std::string* error) {
  if (line.AtEnd()) return true;
  *error = "unexpected \"" + line.Word().value_or("") + "\"";
  return false;
}

bool ReadColorAnswer(ScriptLine& line, std::optional<pf::RGBColor>* answer, std::string* error) {
  ScriptLine peek = line;
  if (peek.Word() == "cancel") {
    line = peek;
    answer->reset();
    return ScriptLineEnds(line, error);
  }
  pf::RGBColor colour;
  for (std::uint16_t* component : {&colour.red, &colour.green, &colour.blue}) {
    const std::optional<long long> value = line.Number(0, 65535, error);
    if (!value) return false;
    *component = static_cast<std::uint16_t>(*value);
  }
  if (!ScriptLineEnds(line, error)) return false;
  *answer = colour;
  return true;
}

std::optional<pf::DialogItemIndex> ReadAlertAnswer(ScriptLine& line, std::string* error) {
  const std::optional<long long> button = line.Number(1, 4, error);
  if (!button || !ScriptLineEnds(line, error)) return std::nullopt;
  return static_cast<pf::DialogItemIndex>(*button);
}

bool RunScriptPause(ScriptLine& line, std::string* error) {
  const std::optional<long long> milliseconds = line.Number(0, kMaxRunMilliseconds, error);
  if (!milliseconds || !ScriptLineEnds(line, error)) return false;
  pf::RunLoop::Main().Run([] { return false; }, static_cast<double>(*milliseconds) / 1000.0);
  return true;
}

}  // namespace vantorel::host
