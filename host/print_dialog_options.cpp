/*
 * Turns the program's command-line arguments into PrintDialogOptions and builds the usage text.
 * The flags --help (or -h), --no-window and --list-printers take no value and are set directly.
 * Every other argument is looked up by its name before any '=' in a fixed table of setters, and
 * takes its value from after the '=' or from the next argument. A later occurrence of an option
 * replaces an earlier one, and --panes is split on commas.
 */
#include <map>

#include "host/print_dialog.h"
#include "host/settings_json.h"

namespace vantorel::host {
namespace {

// Empty parts are dropped, so "A,,B," gives {"A", "B"}, and an empty text gives no parts at all.
std::vector<std::string> SplitCommaList(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // Using <= lets a trailing comma move start to text.size(); the empty part read there is
  // dropped, and the missing comma then ends the loop.
  while (start <= text.size()) {
    const auto comma = text.find(',', start);
    const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!part.empty()) parts.push_back(part);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

std::string PrintDialogUsage(const std::vector<std::string>& panes) {
  std::string found;
  // Joins the found pane names with ", "; with none, the text says "none found".
  for (const std::string& pane : panes) found += (found.empty() ? "" : ", ") + pane;
  return "usage: print-dialog [--printer NAME | --ppd FILE [--queue ID] [--device-uri URI]]\n"
         "                    [--family orvex|talvic] [--print FILE]\n"
         "                    [--panes A,B,...] [--pde-dir DIR] [--settings IN.json] [--out OUT.json]\n"
         "                    [--prefs-dir DIR] [--config FILE] [--script FILE|-]\n"
         "                    [--gui-script FILE|-] [--screenshot DIR] [--no-window]\n"
         "       print-dialog --list-printers\n"
         "panes: " + (found.empty() ? std::string("none found") : found) + ";\n"
         "       in a dialog also General and PrinterOptions\n"
         "Without --printer and --ppd the print server's default printer is used.\n"
         "Exit status: 0 printed (or no dialog), 1 cancelled (--out is not written), 2 error.\n";
}

bool ParsePrintDialogOptions(const std::vector<std::string>& arguments, PrintDialogOptions* options,
                             std::string* error) {
  using Setter = void (*)(PrintDialogOptions*, const std::string&);
  // Built once. Each entry assigns one field of the options, so only the last value given for a
  // name counts.
  static const std::map<std::string, Setter> setters = {
      {"--family", [](PrintDialogOptions* o, const std::string& v) { o->family = v; }},
      {"--panes", [](PrintDialogOptions* o, const std::string& v) { o->panes = SplitCommaList(v); }},
      {"--pde-dir", [](PrintDialogOptions* o, const std::string& v) { o->pde_folder = v; }},
      {"--ppd", [](PrintDialogOptions* o, const std::string& v) { o->ppd = v; }},
      {"--printer", [](PrintDialogOptions* o, const std::string& v) { o->printer = v; }},
      {"--print", [](PrintDialogOptions* o, const std::string& v) { o->print_file = v; }},
      {"--queue", [](PrintDialogOptions* o, const std::string& v) { o->queue = v; }},
      {"--device-uri", [](PrintDialogOptions* o, const std::string& v) { o->device_uri = v; }},
      {"--settings", [](PrintDialogOptions* o, const std::string& v) { o->settings_in = v; }},
      {"--out", [](PrintDialogOptions* o, const std::string& v) { o->settings_out = v; }},
      {"--prefs-dir", [](PrintDialogOptions* o, const std::string& v) { o->prefs_folder = v; }},
      {"--config", [](PrintDialogOptions* o, const std::string& v) { o->config = v; }},
      {"--script", [](PrintDialogOptions* o, const std::string& v) { o->script = v; }},
      {"--gui-script", [](PrintDialogOptions* o, const std::string& v) { o->gui_script = v; }},
      {"--screenshot", [](PrintDialogOptions* o, const std::string& v) { o->screenshot_folder = v; }},
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      options->help = true;
      continue;
    }
    if (argument == "--no-window") {
      options->no_window = true;
      continue;
    }
    if (argument == "--list-printers") {
      options->list_printers = true;
      continue;
    }
    // Without '=', name is the whole argument. A bare word such as a file name therefore fails as
    // an unknown option, and so does "--help=x", since the value-less flags are matched only
    // exactly.
    const auto equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const auto setter = setters.find(name);
    // Parsing stops at the first bad argument, and the options already set are left in *options.
    if (setter == setters.end()) {
      *error = "unknown option " + QuotedForMessage(name);
      return false;
    }
    std::string value;
    // "--panes=" gives an empty value, which leaves panes empty.
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken as the value whatever it looks like: "--out --no-window" sets
      // the out file to "--no-window".
      value = arguments[++i];
    } else {
      *error = "option " + QuotedForMessage(name) + " needs a value";
      return false;
    }
    setter->second(options, value);
  }
  return true;
}

}  // namespace vantorel::host
