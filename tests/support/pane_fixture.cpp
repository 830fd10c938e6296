/*
 * Implements the pane fixture's steps. SetUp installs the sample configuration, points preferences
 * at this test's scratch folder, registers the bundles once per process, clears the front end and
 * opens a session. Start then builds the dialog window and runs the pane's prologue and
 * Initialize. Stop terminates the pane and disposes of the window, and TearDown undoes the rest.
 * The other helpers reach controls under the parent pane by the fixture's signature and read
 * settings and preferences of the session's queue.
 */
#include "tests/support/pane_fixture.h"

#include <set>

#include "framework/controls.h"
#include "platform/core/config.h"
#include "platform/plugin/plugin_loader.h"
#include "platform/prefs/preferences.h"
#include "tests/support/samples.h"

namespace pane_test {

void UseSampleConfig(const std::string& extra_lines) {
  std::string error;
  auto config = pf::Config::Parse(test_support::SampleConfig(), &error);
  // ASSERT_TRUE in a void function returns at once, so a bad sample leaves the deployment
  // configuration unset.
  ASSERT_TRUE(config) << error;
  // The test's own lines replace the sample's.
  const auto extra = pf::Config::Parse(extra_lines + "\n", &error);
  ASSERT_TRUE(extra) << error;
  // Each key of the extra lines overwrites the sample's value or adds a new one.
  for (const auto& [key, value] : extra->values()) config->Set(key, value);
  pf::SetDeploymentConfig(std::move(*config));
}

std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }

void RegisterBundle(const std::string& bundle_identifier) {
  // Shared by every test of the process, so each bundle is loaded at most once.
  static std::set<std::string> registered;
  // insert() reports false for an identifier already present; the identifier is recorded before
  // the load, so a later call for it does nothing even when that load failed.
  if (!registered.insert(bundle_identifier).second) return;
  std::string error;
  const auto path = std::filesystem::path(VANTOREL_PDE_DIR) / (bundle_identifier + ".plugin");
  EXPECT_NE(pf::LoadPlugInBundle(path, &error), nullptr) << error;
}

pf::ControlRef DialogControl(pf::WindowRef window, pf::OSType signature, std::int32_t id) {
  pf::ControlRef control = nullptr;
  const pf::ControlID control_id{signature, id};
  // EXPECT rather than ASSERT, so the test goes on and the caller gets null.
  EXPECT_EQ(pf::GetControlByID(window, &control_id, &control), pf::noErr) << "dialog control " << id;
  return control;
}

void PaneFixture::SetUp() {
  UseSampleConfig();
  pf::SetPreferencesRoot(prefs_.path().string());
  for (const std::string& bundle : bundles_) RegisterBundle(bundle);
  // Alerts() then shows only the alerts of this test.
  pf::DefaultFrontEnd().Clear();
  OpenSession();
}

void PaneFixture::TearDown() {
  // Stop runs before the session goes, so the pane terminates while its session still exists.
  Stop();
  session_.reset();
  pf::ResetToolkit();
  // An empty configuration, so no test's values reach the next one.
  pf::SetDeploymentConfig(pf::Config{});
}

void PaneFixture::OpenSession(const std::string& ppd_name, const std::string& queue) {
  // Replaces any earlier session; a failed PPD still leaves the new session in place, with the
  // queue unchanged.
  session_ = std::make_unique<pf::PrintSession>();
  std::string error;
  ASSERT_TRUE(session_->OpenPPD(SamplePPD(ppd_name).string(), &error)) << error;
  queue_ = queue;
  session_->set_printer(pf::Printer{queue, "socket://127.0.0.1:9100"});
}

void PaneFixture::MakeWindow() {
  const pf::Rect bounds{0, 0, 420, 560};
  ASSERT_EQ(pf::CreateNewWindow("Print", &bounds, &window_), pf::noErr);
  const pf::Rect pane_bounds{10, 10, 390, 540};
  ASSERT_EQ(pf::CreateUserPaneControl(window_, &pane_bounds, 0, &parent_), pf::noErr);
  pf::ControlRef root = nullptr;
  ASSERT_EQ(pf::GetRootControl(window_, &root), pf::noErr);
  pf::ControlSpec print;
  print.kind = pf::ControlKind::kPushButton;
  print.title = "Print";
  print.bounds = pf::Rect{395, 460, 415, 540};
  print.is_default = true;
  // The Print button hangs from the window's root control, not from the pane's parent, so
  // Control() does not find it.
  ASSERT_EQ(pf::CreateControlFromSpec(root, print, &print_button_), pf::noErr);
  pf::ShowWindow(window_);
}

OSStatus PaneFixture::Start(const vantorel::PaneOperations& operations) {
  // Stored first, so Stop can call terminate even if a later step fails.
  ops_ = &operations;
  MakeWindow();
  vantorel::OSType creator = 0;
  std::string kind, title;
  std::uint32_t horizontal = 0, vertical = 0;
  // The prologue fills context_; what it reports about the pane is not used.
  const OSStatus prologue = ops_->prologue(&context_, &creator, &kind, &title, &horizontal, &vertical);
  EXPECT_EQ(prologue, 0);
  // When the prologue fails, Initialize is not called.
  if (prologue != 0) return prologue;
  return ops_->initialize(context_, nullptr, nullptr, parent_, session_.get());
}

void PaneFixture::Stop() {
  // Each handle is cleared after use, so a second Stop does nothing.
  if (context_) ops_->terminate(context_, 0);
  context_ = nullptr;
  if (window_) pf::DisposeWindow(window_);
  window_ = nullptr;
  parent_ = print_button_ = nullptr;
}

OSStatus PaneFixture::Write() { return ops_->sync(context_, session_.get(), vantorel::kSyncControlsToSettings); }

OSStatus PaneFixture::Read() { return ops_->sync(context_, session_.get(), vantorel::kSyncSettingsToControls); }

std::optional<std::string> PaneFixture::Setting(const std::string& name) {
  const auto found = settings().find(Key(name));
  // nullopt when the session's ticket has no such key.
  if (found == settings().end()) return std::nullopt;
  return found->second;
}

pf::ControlRef PaneFixture::Control(std::int32_t id) {
  pf::ControlRef found = nullptr;
  // Found under the parent pane with this fixture's signature; null, and a test failure, when
  // missing.
  EXPECT_EQ(pf::HIViewFindByID(parent_, pf::ControlID{signature_, id}, &found), pf::noErr) << "control " << id;
  return found;
}

std::string PaneFixture::Text(std::int32_t id) {
  pf::ControlRef field = Control(id);
  std::string text;
  // Password fields are read through the password call to get the real text, not the bullets that
  // Shown() returns.
  if (field->kind() == pf::ControlKind::kPasswordEditText)
    CopyEditTextPasswordCFString(field, &text);
  else
    CopyEditTextCFString(field, &text);
  return text;
}

std::string PaneFixture::Shown(std::int32_t id) {
  std::string text;
  CopyEditTextCFString(Control(id), &text);
  return text;
}

void PaneFixture::SetText(std::int32_t id, const std::string& text) {
  pf::ControlRef field = Control(id);
  if (field->kind() == pf::ControlKind::kPasswordEditText)
    SetEditTextPasswordCFString(field, &text, false);
  else
    SetEditTextCFString(field, &text, false);
}

std::optional<pf::Value> PaneFixture::Pref(const std::string& key) {
  return pf::PreferencesCopyAppValue(key, Domain());
}

void PaneFixture::SetPref(const std::string& key, std::optional<pf::Value> value) {
  pf::PreferencesSetAppValue(key, std::move(value), Domain());
  // Synchronized at once, so the pane reads the value from the preference folder.
  ASSERT_TRUE(pf::PreferencesAppSynchronize(Domain()));
}

}  // namespace pane_test
