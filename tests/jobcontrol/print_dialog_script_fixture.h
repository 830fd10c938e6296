#pragma once
// The Job Control pane in print-dialog, driven by a script as a person would, on the orvex
// sample printer with the sample key and private preferences, spool folder and output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "job_control_fixture.h"
#include "platform/core/config.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace jctest {

using test_support::ReadFile;

struct DialogRun {
  using Json = nlohmann::json;
  int exit_status = -1;
  std::string output;  // the events, one JSON object per line, and what went to standard error
  std::vector<Json> events;
  Json settings;  // what --out wrote

  std::vector<Json> Of(const std::string& kind) const {
    std::vector<Json> found;
    for (const Json& event : events) {
      if (event["event"] == kind) found.push_back(event);
    }
    return found;
  }
  // The last "show" report of each control id of the window signature `sig`.
  std::map<int, Json> Shown(const std::string& sig = "psjc") const {
    std::map<int, Json> shown;
    for (const Json& event : Of("control")) {
      if (event["sig"] == sig) shown[event["id"].get<int>()] = event;
    }
    return shown;
  }
};

class JobControlScriptTest : public testing::Test {
 protected:
  void SetUp() override {
    UseSampleConfig();  // the test makes fixed-key forms with the dialog's key
    // The sample key, and a system encoding that does not depend on the locale of the run.
    std::ofstream(scratch_.path() / "vantorel.conf") << ReadFile(VANTOREL_SAMPLE_CONF)
                                                     << "\nsystem-encoding = mac-roman\n";
  }

  void TearDown() override { pf::SetDeploymentConfig(pf::Config{}); }

  DialogRun Run(const std::string& script, const std::optional<std::filesystem::path>& settings = std::nullopt) {
    const std::filesystem::path dir = scratch_.path();
    const std::filesystem::path script_file = scratch_.Write("script.txt", script);
    std::vector<std::string> argv = {VANTOREL_PRINT_DIALOG, "--family", "orvex", "--panes", "JobControl",
                                     "--pde-dir", VANTOREL_PDE_DIR, "--ppd", SamplePPD("orvex-sample.ppd").string(),
                                     "--queue", "Office_MFP", "--config", (dir / "vantorel.conf").string(),
                                     "--prefs-dir", prefs_dir().string(), "--out", (dir / "out.json").string(),
                                     "--script", script_file.string()};
    if (settings) argv.insert(argv.end(), {"--settings", settings->string()});
    // TMPDIR: the device exchange spools into a folder of its own.
    const test_support::ChildResult child = test_support::RunChild(
        argv, {.environment = {{"TMPDIR", dir.string()}}, .output = test_support::ChildOutput::kErrorIntoOutput});
    DialogRun run;
    run.exit_status = child.exit_status;
    run.output = child.out;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
      run.events.push_back(DialogRun::Json::parse(line, nullptr, false));
    run.settings = DialogRun::Json::parse(ReadFile(dir / "out.json"), nullptr, false);
    return run;
  }

  std::filesystem::path Keep(const std::string& name) {
    std::filesystem::copy_file(scratch_.path() / "out.json", scratch_.path() / name,
                               std::filesystem::copy_options::overwrite_existing);
    return scratch_.path() / name;
  }

  std::filesystem::path prefs_dir() const { return scratch_.path() / "prefs"; }

  test_support::ScratchFolder scratch_;
};

}  // namespace jctest
