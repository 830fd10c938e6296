#pragma once
// A Billing Code pane in a print dialog window: a parent user pane, a print session on one of
// the sample printers, the sample deployment configuration and a private preference folder
// per test. The pane is driven through its operations.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pane_abi.h"
#include "panes/billing/billing_code_context.h"
#include "platform/core/value.h"
#include "platform/printing/print_session.h"
#include "platform/toolkit/toolkit.h"
#include "tests/platform_core/scratch_dir.h"

namespace bctest {

using vantorel::OSStatus;

// The settings key for a name ("bc.mainCode" -> "vantorel.print.PrintSettings.bc.mainCode").
std::string Key(const std::string& name);

class BillingCodePaneTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // A new session on a sample printer (the pane is not started); the settings start empty.
  void OpenSession(const std::string& ppd_name = "orvex-sample.ppd", const std::string& queue = "Office_MFP");
  // Prologue and Initialize of a new pane instance in a new dialog window; Initialize's status.
  OSStatus Start();
  // Terminate; the dialog window goes.
  void Stop();
  // Close (saving the remembered codes), Terminate, then a new pane on the same settings.
  OSStatus CloseAndRestart();

  vantorel::BillingCodeContext& pane() { return *static_cast<vantorel::BillingCodeContext*>(context_); }
  vantorel::PaneContext raw_context() { return context_; }
  pf::PrintSession& session() { return *session_; }
  pf::PPDDictionary& settings() { return session_->ticket().ppd; }

  OSStatus Write();  // Sync, controls to settings
  OSStatus Read();   // Sync, settings to controls
  std::optional<std::string> Setting(const std::string& name);
  void SetSetting(const std::string& name, const std::string& value) { settings()[Key(name)] = value; }

  pf::ControlRef Control(std::int32_t id);
  bool On(std::int32_t id) { return pf::GetControlValue(Control(id)) == 1; }
  std::string Text(std::int32_t id) { return Control(id)->text(); }
  void SetText(std::int32_t id, const std::string& text);
  bool Enabled(std::int32_t id) { return !Control(id)->dimmed(); }
  OSStatus Click(std::int32_t id) { return pf::ClickControl(Control(id)); }
  OSStatus Type(std::int32_t id, const std::string& text) { return pf::TypeText(Control(id), text); }

  std::string Domain() const { return "vantorel.mfp." + queue_; }
  std::optional<pf::Value> Pref(const std::string& key);
  void SetPref(const std::string& key, std::optional<pf::Value> value);

  pf::ScratchDir prefs_;

 private:
  std::unique_ptr<pf::PrintSession> session_;
  std::string queue_;
  vantorel::PaneContext context_ = nullptr;
  pf::WindowRef window_ = nullptr;
  pf::ControlRef parent_ = nullptr;
};

}  // namespace bctest
