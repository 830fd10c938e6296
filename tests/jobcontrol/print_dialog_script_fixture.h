#pragma once
// The Job Control pane in print-dialog (tests/support/print_dialog_run.h), driven by a script as
// a person would, on the orvex sample printer with the sample key and private preferences, spool
// folder and output.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "job_control_fixture.h"
#include "platform/core/config.h"
#include "tests/support/print_dialog_run.h"

namespace jctest {

using test_support::DialogRun;
using test_support::Json;

class JobControlScriptTest : public test_support::DialogScriptTest {
 protected:
  void SetUp() override { UseSampleConfig(); }  // the test makes fixed-key forms with the dialog's key
  void TearDown() override { pf::SetDeploymentConfig(pf::Config{}); }

  // Plays `script`, starting from `settings` (what an earlier run wrote) when given.
  DialogRun Run(const std::string& script, const std::optional<Json>& settings = std::nullopt) {
    // TMPDIR: the device exchange spools into a folder of its own.
    return Play({.queue = "Office_MFP", .panes = "JobControl"},
                {.script = script, .settings = settings, .environment = {{"TMPDIR", folder_.path().string()}}});
  }
};

}  // namespace jctest
