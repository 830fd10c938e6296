#pragma once
// print-dialog as the CUPS tests run it (tests/support/print_dialog_run.h): the bundles of this
// build, the sample configuration, no display, the preferences of the test's folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/print_dialog_run.h"
#include "tests/support/scratch_folder.h"

namespace cups_test {

using test_support::DialogRun;
using test_support::Json;

inline const std::filesystem::path kSamplePPDs = VANTOREL_SAMPLE_PPD_DIR;

// Runs print-dialog with `arguments`; `script`, when not empty, is played with --script.
inline DialogRun RunPrintDialog(const test_support::ScratchFolder& folder, std::vector<std::string> arguments,
                                const std::string& script = "", test_support::EnvironmentChanges environment = {}) {
  arguments.insert(arguments.begin(), {"--pde-dir", VANTOREL_PDE_DIR, "--config", VANTOREL_SAMPLE_CONF});
  environment.emplace("DISPLAY", std::nullopt);
  environment.emplace("WAYLAND_DISPLAY", std::nullopt);
  return test_support::RunPrintDialogIn(
      folder.path(), std::move(arguments),
      {.script = script.empty() ? std::nullopt : std::optional(script), .environment = std::move(environment)});
}

}  // namespace cups_test
