#pragma once
// A pane in a print dialog window, driven through its operation table as the host drives it:
// a parent user pane and the dialog's default Print button, a print session on one of the
// sample printers, the sample deployment configuration (its fixed key) and a private preference
// folder per test. A pane's own fixture derives from PaneTest<Context> and names its operations
// (PaneAdapter<Context>::kOperations<constants>), its bundles and its control signature.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/pane_frame.h"
#include "platform/core/value.h"
#include "platform/printing/print_session.h"
#include "platform/toolkit/toolkit.h"
#include "tests/support/samples.h"
#include "tests/support/scratch_folder.h"

namespace pane_test {

using vantorel::OSStatus;

// The sample deployment configuration with extra "key = value" lines; the tests do not depend
// on the locale they run in.
void UseSampleConfig(const std::string& extra_lines = "");
using test_support::SamplePPD;
// The settings key for a name ("jobSuspend" -> "vantorel.print.PrintSettings.jobSuspend").
std::string Key(const std::string& name);
// Registers the built bundle "<identifier>.plugin" of the pde folder once, so that the pane finds
// its nibs and strings.
void RegisterBundle(const std::string& bundle_identifier);
// Control `id` of a pane's dialog `window` whose controls carry `signature`; null, and a test
// failure, when it has none.
pf::ControlRef DialogControl(pf::WindowRef window, pf::OSType signature, std::int32_t id);

class PaneFixture : public testing::Test {
 protected:
  PaneFixture(pf::OSType signature, std::vector<std::string> bundles)
      : signature_(signature), bundles_(std::move(bundles)) {}
  void SetUp() override;
  void TearDown() override;

 public:
  // A new session on a sample printer (the pane is not started).
  void OpenSession(const std::string& ppd_name = "orvex-sample.ppd", const std::string& queue = "Office_MFP");
  // Prologue and Initialize of a new pane instance with `operations` in a new dialog window;
  // Initialize's status.
  OSStatus Start(const vantorel::PaneOperations& operations);
  // Terminate; the dialog window goes.
  void Stop();
  // The test terminated the pane itself: Stop only disposes of the window.
  void ForgetContext() { context_ = nullptr; }

  const vantorel::PaneOperations& ops() const { return *ops_; }
  vantorel::PaneContext raw_context() { return context_; }
  pf::PrintSession& session() { return *session_; }
  pf::PPDDictionary& settings() { return session_->ticket().ppd; }

  OSStatus Write();  // Sync, controls to settings
  OSStatus Read();   // Sync, settings to controls
  std::optional<std::string> Setting(const std::string& name);
  void SetSetting(const std::string& name, const std::string& value) { settings()[Key(name)] = value; }

  pf::ControlRef Control(std::int32_t id);
  std::int32_t Value(std::int32_t id) { return pf::GetControlValue(Control(id)); }
  bool On(std::int32_t id) { return Value(id) == 1; }
  std::string Text(std::int32_t id);   // the field's real text
  std::string Shown(std::int32_t id);  // what the field shows (bullets for secrets)
  void SetText(std::int32_t id, const std::string& text);
  bool Enabled(std::int32_t id) { return !Control(id)->dimmed(); }
  OSStatus Click(std::int32_t id, pf::ControlPartCode part = 0) { return pf::ClickControl(Control(id), part); }
  OSStatus Type(std::int32_t id, const std::string& text) { return pf::TypeText(Control(id), text); }
  OSStatus ClickPrint() { return pf::ClickControl(print_button_); }

  std::string Domain() const { return "vantorel.mfp." + queue_; }
  std::optional<pf::Value> Pref(const std::string& key);
  void SetPref(const std::string& key, std::optional<pf::Value> value);
  const std::vector<pf::AlertSpec>& Alerts() { return pf::DefaultFrontEnd().alerts(); }

  test_support::ScratchFolder prefs_;

 private:
  void MakeWindow();

  pf::OSType signature_;
  std::vector<std::string> bundles_;
  const vantorel::PaneOperations* ops_ = nullptr;
  std::unique_ptr<pf::PrintSession> session_;
  std::string queue_;
  vantorel::PaneContext context_ = nullptr;
  pf::WindowRef window_ = nullptr;
  pf::ControlRef parent_ = nullptr;
  pf::ControlRef print_button_ = nullptr;
};

// The fixture of one pane class: its context typed.
template <class Context>
class PaneTest : public PaneFixture {
 protected:
  using PaneFixture::PaneFixture;

 public:
  Context& pane() { return *static_cast<Context*>(raw_context()); }
};

}  // namespace pane_test
