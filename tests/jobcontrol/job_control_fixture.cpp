#include "job_control_fixture.h"

#include <stdlib.h>

#include "framework/pane_frame.h"
#include "framework/control_data.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "platform/core/config.h"
#include "platform/core/file_io.h"
#include "platform/plugin/plugin_loader.h"
#include "platform/prefs/preferences.h"

namespace jctest {
namespace {

vantorel::PaneConstants Constants(bool talvic) {
  return vantorel::PaneConstants{
      .factory_function = "VantorelJobControlPluginFactory",
      .factory_uuid = talvic ? "9F390B5D-DA57-44DB-A763-659307FE9DE1" : "9179051B-E5BC-4EA0-8E52-7D238679F1B0",
      .bundle_identifier = talvic ? "vantorel.print.pde.talvic.JobControl" : "vantorel.print.pde.orvex.JobControl",
      .kind_identifier =
          talvic ? "vantorel.print.pde.talvic.JobControlKind" : "vantorel.print.pde.orvex.JobControlKind",
      .title_key = "Job Control",
      .max_horizontal = vantorel::kPaneMaxHorizontal,
      .max_vertical = vantorel::jobcontrol::kMaxVerticalSize,
  };
}

// The built bundles, registered once so the pane finds its nib and strings.
void RegisterBundles() {
  static const bool registered = [] {
    for (const char* family : {"orvex", "talvic"}) {
      std::string error;
      const auto path = std::filesystem::path(VANTOREL_PDE_DIR) /
                        (std::string("vantorel.print.pde.") + family + ".JobControl.plugin");
      EXPECT_NE(pf::LoadPlugInBundle(path, &error), nullptr) << error;
    }
    return true;
  }();
  (void)registered;
}

}  // namespace

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::path(testing::TempDir()) / "vantorel-jobcontrol-XXXXXX").string();
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void UseSampleConfig(const std::string& extra_lines) {
  std::error_code read_error;
  auto text = pf::ReadWholeFile(VANTOREL_SAMPLE_CONF, read_error);
  ASSERT_TRUE(text) << read_error.message();
  std::string error;
  // The tests do not depend on the locale they run in.
  auto config = pf::Config::Parse(*text + "\nsystem-encoding = mac-roman\ntext-input-language = en\n" +
                                      extra_lines + "\n",
                                  &error);
  ASSERT_TRUE(config) << error;
  pf::SetDeploymentConfig(std::move(*config));
}

std::filesystem::path SamplePPD(const std::string& name) { return std::filesystem::path(VANTOREL_SAMPLE_PPD_DIR) / name; }

std::string Key(const std::string& name) { return "vantorel.print.PrintSettings." + name; }

void JobControlPaneTest::SetUp() {
  UseSampleConfig();
  pf::SetPreferencesRoot(prefs_.path().string());
  RegisterBundles();
  pf::DefaultFrontEnd().Clear();
  OpenSession();
}

void JobControlPaneTest::TearDown() {
  Stop();
  session_.reset();
  pf::ResetToolkit();
  pf::SetDeploymentConfig(pf::Config{});
}

void JobControlPaneTest::OpenSession(const std::string& ppd_name, const std::string& queue) {
  session_ = std::make_unique<pf::PrintSession>();
  std::string error;
  ASSERT_TRUE(session_->OpenPPD(SamplePPD(ppd_name).string(), &error)) << error;
  queue_ = queue;
  session_->set_printer(pf::Printer{queue, "socket://127.0.0.1:9100"});
}

void JobControlPaneTest::MakeWindow() {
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
  ASSERT_EQ(pf::CreateControlFromSpec(root, print, &print_button_), pf::noErr);
  pf::ShowWindow(window_);
}

OSStatus JobControlPaneTest::Start(bool talvic) {
  talvic_ = talvic;
  MakeWindow();
  vantorel::OSType creator = 0;
  std::string kind, title;
  std::uint32_t horizontal = 0, vertical = 0;
  const OSStatus prologue = vantorel::jobcontrol::Prologue(Constants(talvic), talvic, &context_, &creator, &kind,
                                                           &title, &horizontal, &vertical);
  EXPECT_EQ(prologue, 0);
  if (prologue != 0) return prologue;
  return vantorel::jobcontrol::Initialize(context_, nullptr, nullptr, parent_, session_.get());
}

void JobControlPaneTest::Stop() {
  if (context_) vantorel::jobcontrol::Terminate(context_, 0);
  context_ = nullptr;
  if (window_) pf::DisposeWindow(window_);
  window_ = nullptr;
  parent_ = print_button_ = nullptr;
}

OSStatus JobControlPaneTest::Restart() {
  Stop();
  return Start(talvic_);
}

OSStatus JobControlPaneTest::Write() {
  return vantorel::jobcontrol::Sync(context_, session_.get(), vantorel::kSyncControlsToSettings);
}

OSStatus JobControlPaneTest::Read() {
  return vantorel::jobcontrol::Sync(context_, session_.get(), vantorel::kSyncSettingsToControls);
}

std::optional<std::string> JobControlPaneTest::Setting(const std::string& name) {
  const auto found = settings().find(Key(name));
  if (found == settings().end()) return std::nullopt;
  return found->second;
}

pf::ControlRef JobControlPaneTest::Control(std::int32_t id) {
  pf::ControlRef found = nullptr;
  EXPECT_EQ(pf::HIViewFindByID(parent_, pf::ControlID{vantorel::kJobControlSignature, id}, &found), pf::noErr)
      << "control " << id;
  return found;
}

std::string JobControlPaneTest::Text(std::int32_t id) {
  pf::ControlRef field = Control(id);
  std::string text;
  if (field->kind() == pf::ControlKind::kPasswordEditText)
    CopyEditTextPasswordCFString(field, &text);
  else
    CopyEditTextCFString(field, &text);
  return text;
}

std::string JobControlPaneTest::Shown(std::int32_t id) {
  std::string text;
  CopyEditTextCFString(Control(id), &text);
  return text;
}

void JobControlPaneTest::SetText(std::int32_t id, const std::string& text) {
  pf::ControlRef field = Control(id);
  if (field->kind() == pf::ControlKind::kPasswordEditText)
    SetEditTextPasswordCFString(field, &text, false);
  else
    SetEditTextCFString(field, &text, false);
}

std::optional<pf::Value> JobControlPaneTest::Pref(const std::string& key) {
  return pf::PreferencesCopyAppValue(key, Domain());
}

void JobControlPaneTest::SetPref(const std::string& key, std::optional<pf::Value> value) {
  pf::PreferencesSetAppValue(key, std::move(value), Domain());
  ASSERT_TRUE(pf::PreferencesAppSynchronize(Domain()));
}

}  // namespace jctest
