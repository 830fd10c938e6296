#include "billing_fixture.h"

#include "framework/control_data.h"
#include "panes/billing/billing_code_pane.h"
#include "platform/core/config.h"
#include "platform/core/file_io.h"
#include "platform/plugin/plugin_loader.h"
#include "platform/prefs/preferences.h"

namespace bctest {
namespace {

constexpr vantorel::PaneConstants kConstants{
    .factory_function = "VantorelBillingCodePluginFactory",
    .factory_uuid = VANTOREL_BILLING_FACTORY_UUID,
    .bundle_identifier = "vantorel.print.pde.orvex.BillingCode",
    .kind_identifier = "vantorel.print.pde.orvex.BillingCodeKind",
    .title_key = vantorel::billing::kTitleKey,
    .max_horizontal = vantorel::kPaneMaxHorizontal,
    .max_vertical = vantorel::billing::kMaxVerticalSize,
};

// The built bundle, registered once so that the pane finds its nib and strings.
void RegisterBundle() {
  static const bool registered = [] {
    std::string error;
    const auto path = std::filesystem::path(VANTOREL_PDE_DIR) / "vantorel.print.pde.orvex.BillingCode.plugin";
    EXPECT_NE(pf::LoadPlugInBundle(path, &error), nullptr) << error;
    return true;
  }();
  (void)registered;
}

// The sample configuration; the tests do not depend on the locale they run in.
void UseSampleConfig() {
  std::error_code read_error;
  auto text = pf::ReadWholeFile(VANTOREL_SAMPLE_CONF, read_error);
  ASSERT_TRUE(text) << read_error.message();
  std::string error;
  auto config = pf::Config::Parse(*text + "\nsystem-encoding = mac-roman\ntext-input-language = en\n", &error);
  ASSERT_TRUE(config) << error;
  pf::SetDeploymentConfig(std::move(*config));
}

}  // namespace

std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }

void BillingCodePaneTest::SetUp() {
  UseSampleConfig();
  pf::SetPreferencesRoot(prefs_.path().string());
  RegisterBundle();
  pf::DefaultFrontEnd().Clear();
  OpenSession();
}

void BillingCodePaneTest::TearDown() {
  Stop();
  session_.reset();
  pf::ResetToolkit();
  pf::SetDeploymentConfig(pf::Config{});
}

void BillingCodePaneTest::OpenSession(const std::string& ppd_name, const std::string& queue) {
  session_ = std::make_unique<pf::PrintSession>();
  std::string error;
  ASSERT_TRUE(session_->OpenPPD((std::filesystem::path(VANTOREL_SAMPLE_PPD_DIR) / ppd_name).string(), &error))
      << error;
  queue_ = queue;
  session_->set_printer(pf::Printer{queue, "socket://127.0.0.1:9100"});
}

OSStatus BillingCodePaneTest::Start() {
  const pf::Rect bounds{0, 0, 300, 560};
  EXPECT_EQ(pf::CreateNewWindow("Print", &bounds, &window_), pf::noErr);
  const pf::Rect pane_bounds{10, 10, 290, 540};
  EXPECT_EQ(pf::CreateUserPaneControl(window_, &pane_bounds, 0, &parent_), pf::noErr);
  pf::ShowWindow(window_);
  vantorel::OSType creator = 0;
  std::string kind, title;
  std::uint32_t horizontal = 0, vertical = 0;
  const OSStatus prologue =
      vantorel::billing::Prologue(kConstants, &context_, &creator, &kind, &title, &horizontal, &vertical);
  EXPECT_EQ(prologue, 0);
  if (prologue != 0) return prologue;
  return vantorel::billing::Initialize(context_, nullptr, nullptr, parent_, session_.get());
}

void BillingCodePaneTest::Stop() {
  if (context_) vantorel::billing::Terminate(context_, 0);
  context_ = nullptr;
  if (window_) pf::DisposeWindow(window_);
  window_ = nullptr;
  parent_ = nullptr;
}

OSStatus BillingCodePaneTest::CloseAndRestart() {
  EXPECT_EQ(vantorel::billing::Close(context_), 0);
  Stop();
  return Start();
}

OSStatus BillingCodePaneTest::Write() {
  return vantorel::billing::Sync(context_, session_.get(), vantorel::kSyncControlsToSettings);
}

OSStatus BillingCodePaneTest::Read() {
  return vantorel::billing::Sync(context_, session_.get(), vantorel::kSyncSettingsToControls);
}

std::optional<std::string> BillingCodePaneTest::Setting(const std::string& name) {
  const auto found = settings().find(Key(name));
  if (found == settings().end()) return std::nullopt;
  return found->second;
}

pf::ControlRef BillingCodePaneTest::Control(std::int32_t id) {
  pf::ControlRef found = nullptr;
  EXPECT_EQ(pf::HIViewFindByID(parent_, pf::ControlID{vantorel::kBillingCodeSignature, id}, &found), pf::noErr)
      << "control " << id;
  return found;
}

void BillingCodePaneTest::SetText(std::int32_t id, const std::string& text) {
  SetEditTextCFString(Control(id), &text, false);
}

std::optional<pf::Value> BillingCodePaneTest::Pref(const std::string& key) {
  return pf::PreferencesCopyAppValue(key, Domain());
}

void BillingCodePaneTest::SetPref(const std::string& key, std::optional<pf::Value> value) {
  pf::PreferencesSetAppValue(key, std::move(value), Domain());
  ASSERT_TRUE(pf::PreferencesAppSynchronize(Domain()));
}

}  // namespace bctest
