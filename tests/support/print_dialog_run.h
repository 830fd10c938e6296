#pragma once
// print-dialog of this build run as a child of the test, and what it reported: one JSON event a
// line on standard output ("load", "control", "summary", "error", ...), standard error, and the
// settings file of --out.
//   DialogEvents       the event lines read, found by kind; the controls they showed
//   DialogRun          the same with the exit status, both outputs and the settings written
//   SamplePrinter      the arguments for a sample printer and this build's pane bundles
//   RunPrintDialog     one run with an argument vector and environment changes
//   RunPrintDialogIn   one of a test's runs in its folder: the preferences shared, the script,
//                      settings in and out numbered per run
//   DisplayEnvironment the environment for a run on an X display, or without one
//   DialogScriptTest   a fixture for a test's runs in a folder of its own, on the sample
//                      configuration made independent of the locale
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/samples.h"
#include "tests/support/scratch_folder.h"

namespace test_support {

using Json = nlohmann::json;

// The events of a dialog in the order they came (the script player's, in process, read alike).
struct DialogEvents {
  DialogEvents() = default;
  // One event a line of `text`; a line that is not a JSON object is a test failure, left out.
  explicit DialogEvents(const std::string& text);

  // The events of one kind, in order.
  std::vector<Json> Of(const std::string& kind) const;
  // The n-th (0-based) "control" report of sig/id; an empty object, and a test failure, when
  // there is none.
  Json Control(const std::string& sig, int id, std::size_t n = 0) const;
  // The last "control" report of sig/id; an empty object when there is none.
  Json Shown(const std::string& sig, int id) const;
  // The last "control" report of each control of the window or pane `sig`, by id.
  std::map<int, Json> Shown(const std::string& sig) const;
  // The panes whose Initialize succeeded, in the order they loaded.
  std::vector<std::string> LoadedPanes() const;

  std::vector<Json> events;
};

struct DialogRun : DialogEvents {
  // Everything it printed, standard output then standard error: where a secret must not show.
  std::string Printed() const { return out + err; }

  int exit_status = -1;
  std::string out;  // the event lines
  std::string err;
  Json settings;  // what --out wrote; null when it wrote nothing or no file was named
};

// print-dialog on one of the sample printers with the pane bundles of this build.
struct SamplePrinter {
  std::string ppd = "orvex-sample.ppd";  // of resources/ppd (SamplePPD)
  std::string queue = "Q";
  std::string family = "orvex";
  std::string panes = {};       // every pane of the family when empty
  std::string device_uri = {};  // none when empty
  std::filesystem::path config = VANTOREL_SAMPLE_CONF;

  // --ppd, --queue, --family, --pde-dir and --config; --panes and --device-uri when given.
  std::vector<std::string> Arguments() const;
};

// The settings print-dialog wrote to `file`: null when there are none (no file, or an empty
// one); a discarded value (is_discarded()) when the file holds something that is not JSON.
Json ReadSettingsFile(const std::filesystem::path& file);

// What a finished print-dialog printed, as a run; the settings are read from `settings_file`
// when one is named.
DialogRun ReadDialogRun(const ChildResult& child, const std::filesystem::path& settings_file = {});

// print-dialog's environment on the X display `display`, or with none when it is empty; never
// Wayland. GTK keeps its settings (the colour chooser's custom colours) in memory, as no desktop
// session is there to store them, and looks for no accessibility bus.
EnvironmentChanges DisplayEnvironment(const std::string& display);

// Runs print-dialog of this build with `arguments` (its path goes first) and `options`, and
// reads the settings from `settings_file` (the file the arguments name with --out) if given.
DialogRun RunPrintDialog(const std::vector<std::string>& arguments, const ChildOptions& options = {},
                         const std::filesystem::path& settings_file = {});

struct DialogRunOptions {
  std::optional<std::string> script = {};  // played with --script
  bool window = false;                     // the script played on the window's widgets (--gui-script)
  std::optional<Json> settings = {};       // the settings it starts from (--settings)
  EnvironmentChanges environment = {};     // see DisplayEnvironment for a run on a display
};

// Runs print-dialog with `arguments`, then --prefs-dir <folder>/prefs, which the runs of a test
// share, and the script, settings and --out files of this run, numbered, in `folder`.
DialogRun RunPrintDialogIn(const std::filesystem::path& folder, std::vector<std::string> arguments,
                           const DialogRunOptions& options = {});

// The print-dialog runs of one test: they share its scratch folder and the preferences there,
// and run on the sample configuration (SampleConfig) written there.
class DialogScriptTest : public testing::Test {
 protected:
  // RunPrintDialogIn with `printer`'s arguments, its configuration this test's.
  DialogRun Play(SamplePrinter printer, const DialogRunOptions& options);
  std::filesystem::path prefs_dir() const { return folder_.path() / "prefs"; }

  ScratchFolder folder_;
  const std::filesystem::path config_ = folder_.Write("vantorel.conf", SampleConfig());
};

}  // namespace test_support
