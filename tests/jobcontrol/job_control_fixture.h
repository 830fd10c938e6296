#pragma once
// A Job Control pane in a print dialog window: a parent user pane, the dialog's Print button,
// a print session on one of the sample printers, the sample deployment configuration (its
// fixed key) and a private preference folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pane_abi.h"
#include "panes/jobcontrol/job_control_context.h"
#include "platform/core/value.h"
#include "platform/printing/print_session.h"
#include "platform/toolkit/toolkit.h"

namespace jctest {

using vantorel::OSStatus;

// A fresh folder, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The sample deployment configuration with extra "key = value" lines.
void UseSampleConfig(const std::string& extra_lines = "");

std::filesystem::path SamplePPD(const std::string& name);

// The settings key for a name ("jobSuspend" -> "vantorel.print.PrintSettings.jobSuspend").
std::string Key(const std::string& name);

class JobControlPaneTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // A new session on a sample printer (the pane is not started).
  void OpenSession(const std::string& ppd_name = "orvex-sample.ppd", const std::string& queue = "Office_MFP");
  // Prologue and Initialize of a new pane instance in a new dialog window; Initialize's status.
  OSStatus Start(bool talvic = false);
  // Terminate, and the dialog window goes.
  void Stop();
  // Stop and Start again on the same print settings and preferences.
  OSStatus Restart();

  vantorel::JobControlContext& pane() { return *static_cast<vantorel::JobControlContext*>(context_); }
  vantorel::PaneContext raw_context() { return context_; }
  pf::PrintSession& session() { return *session_; }
  pf::PPDDictionary& settings() { return session_->ticket().ppd; }

  OSStatus Write();  // Sync, controls to settings
  OSStatus Read();   // Sync, settings to controls
  std::optional<std::string> Setting(const std::string& name);
  void SetSetting(const std::string& name, const std::string& value) { settings()[Key(name)] = value; }

  pf::ControlRef Control(std::int32_t id);
  std::int32_t Value(std::int32_t id) { return pf::GetControlValue(Control(id)); }
  std::string Text(std::int32_t id);        // the field's real text
  std::string Shown(std::int32_t id);       // what the field shows (bullets for secrets)
  void SetText(std::int32_t id, const std::string& text);
  bool Enabled(std::int32_t id) { return !Control(id)->dimmed(); }
  OSStatus Click(std::int32_t id, pf::ControlPartCode part = 0) { return pf::ClickControl(Control(id), part); }
  OSStatus Type(std::int32_t id, const std::string& text) { return pf::TypeText(Control(id), text); }
  OSStatus ClickPrint() { return pf::ClickControl(print_button_); }

  std::string Domain() const { return "vantorel.mfp." + queue_; }
  std::optional<pf::Value> Pref(const std::string& key);
  void SetPref(const std::string& key, std::optional<pf::Value> value);
  const std::vector<pf::AlertSpec>& Alerts() { return pf::DefaultFrontEnd().alerts(); }

  ScratchDir prefs_;

 private:
  void MakeWindow();

  std::unique_ptr<pf::PrintSession> session_;
  std::string queue_;
  bool talvic_ = false;
  vantorel::PaneContext context_ = nullptr;
  pf::WindowRef window_ = nullptr;
  pf::ControlRef parent_ = nullptr;
  pf::ControlRef print_button_ = nullptr;
};

}  // namespace jctest
