#pragma once
// print-dialog run as a child with the sample configuration and private preferences, and what
// it wrote: its JSON events, standard error and the settings of --out.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace cups_test {

using Json = nlohmann::json;

struct DialogRun {
  int exit_status = -1;
  std::string out;
  std::string err;
  std::vector<Json> events;  // the lines of out that are JSON
  Json settings;             // what --out wrote; null when it wrote nothing

  std::vector<Json> Of(const std::string& kind) const;
  // The last "control" report of sig/id; an empty object when there is none.
  Json Shown(const std::string& sig, int id) const;
  std::vector<std::string> LoadedPanes() const;  // the panes of the "load" events that initialized
};

inline const std::filesystem::path kSamplePPDs = VANTOREL_SAMPLE_PPD_DIR;

// Runs print-dialog with `arguments` after --pde-dir, --config, --prefs-dir and --out (all in
// `folder`); `script`, when not empty, is played with --script.
DialogRun RunPrintDialog(const test_support::ScratchFolder& folder, std::vector<std::string> arguments,
                         const std::string& script = "", const test_support::EnvironmentChanges& environment = {});

}  // namespace cups_test
