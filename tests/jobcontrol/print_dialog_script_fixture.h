#pragma once
// The Job Control pane in print-dialog, driven by a script as a person would, on the orvex
// sample printer with the sample key and private preferences, spool folder and output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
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

namespace jctest {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DialogRun {
  using Json = nlohmann::json;
  int exit_status = -1;
  std::string output;  // the events, one JSON object per line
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
    std::ofstream(dir / "script.txt") << script;
    // TMPDIR: the device exchange spools into a folder of its own.
    std::string command = "TMPDIR=" + dir.string() + " " + VANTOREL_PRINT_DIALOG +
                          " --family orvex --panes JobControl --pde-dir " + VANTOREL_PDE_DIR + " --ppd " +
                          SamplePPD("orvex-sample.ppd").string() + " --queue Office_MFP --config " +
                          (dir / "vantorel.conf").string() + " --prefs-dir " + prefs_dir().string() + " --out " +
                          (dir / "out.json").string() + " --script " + (dir / "script.txt").string() + " > " +
                          (dir / "events.txt").string() + " 2>&1";
    if (settings) command += " --settings " + settings->string();
    DialogRun run;
    const int status = std::system(command.c_str());
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFile(dir / "events.txt");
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

  ScratchDir scratch_;
};

}  // namespace jctest
