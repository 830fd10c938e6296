// The pane as the print dialog loads it: the bundle's factory, the extension interface and
// its operations, and settings that survive from one pane instance to the next.
#include <string>

#include "device/credential_forms.h"
#include "framework/pane_abi.h"
#include "job_control_fixture.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "panes/jobcontrol/pane_identity.h"
#include "platform/plugin/plugin_loader.h"

namespace jctest {
namespace {

using namespace vantorel;

// One pane instance made through the plug-in loader, released at the end.
class LoadedJobPane {
 public:
  // Creates an instance from the factory UUID and the plug-in type, then asks it for the extension
  // interface. On failure the error is recorded and the members stay null, so ok() reports false.
  explicit LoadedJobPane(const char* factory_uuid) {
    const auto factory = pf::Uuid::Parse(factory_uuid);
    const auto type = pf::Uuid::Parse(kPlugInType);
    std::string error;
    instance_ = static_cast<PaneInstance*>(pf::CFPlugInInstanceCreate(nullptr, *factory, *type, &error));
    EXPECT_NE(instance_, nullptr) << error;
    if (!instance_) return;
    void* out = nullptr;
    EXPECT_EQ(instance_->vtable->QueryInterface(instance_, *pf::Uuid::Parse(kExtensionInterface), &out), 0);
    interface_ = static_cast<PaneInterface*>(out);
  }
  // Releases in the reverse order of acquiring: Terminate the context that Prologue made, then
  // release the interface header, then the instance, and finally unload the plug-ins no longer
  // used.
  ~LoadedJobPane() {
    if (context_) table().Terminate(context_, 0);
    if (interface_) {
      PMPlugInHeaderInterface* header = AsHeader(interface_);
      table().header.Release(&header);
    }
    if (instance_) instance_->vtable->Release(instance_);
    pf::UnloadUnusedPlugIns();
  }
  // Copies are deleted because the destructor releases the instance, the interface and the
  // context, and a copy would release them a second time.
  LoadedJobPane(const LoadedJobPane&) = delete;
  LoadedJobPane& operator=(const LoadedJobPane&) = delete;

  // Dereferences interface_, so it is called only after ok() has been checked.
  const PaneInterfaceTable& table() const { return *interface_->vtable; }
  PaneContext& context() { return context_; }
  bool ok() const { return instance_ && interface_ && interface_->vtable; }

 private:
  PaneInstance* instance_ = nullptr;
  PaneInterface* interface_ = nullptr;
  PaneContext context_ = nullptr;
};

// The factory of the identity's first build, whose Prologue reports the orvex kind.
constexpr const char* kOrvexFactory = jobcontrol::kIdentity.builds[0].factory_uuid;

class PlugInRoundTripTest : public JobControlPaneTest {
 protected:
  // A dialog window with a parent pane for a loaded pane.
  pf::ControlRef MakeParent() {
    // A shown "Print" window holding a user-pane control, which becomes the parent that Initialize
    // builds the pane's controls into. window_ is kept so that DropWindow or TearDown can dispose
    // of it.
    const pf::Rect bounds{0, 0, 420, 560};
    EXPECT_EQ(pf::CreateNewWindow("Print", &bounds, &window_), pf::noErr);
    pf::ControlRef parent = nullptr;
    const pf::Rect pane_bounds{10, 10, 390, 540};
    EXPECT_EQ(pf::CreateUserPaneControl(window_, &pane_bounds, 0, &parent), pf::noErr);
    pf::ShowWindow(window_);
    return parent;
  }
  // Can be called more than once, because it clears window_ after disposing.
  void DropWindow() {
    if (window_) pf::DisposeWindow(window_);
    window_ = nullptr;
  }
  void TearDown() override {
    DropWindow();
    JobControlPaneTest::TearDown();
  }
  // Looks up a control by the pane's signature and id under the parent. found starts as null, so
  // nullptr comes back when no control is found.
  static pf::ControlRef Find(pf::ControlRef parent, std::int32_t id) {
    pf::ControlRef found = nullptr;
    pf::HIViewFindByID(parent, pf::ControlID{kJobControlSignature, id}, &found);
    return found;
  }

  pf::WindowRef window_ = nullptr;
};

// The orvex Prologue returns the creator, kind, title and sizes 150 and 370. Initialize without a
// parent and session, or with a null context, returns -9530, and so does Terminate on a null
// context.
TEST_F(PlugInRoundTripTest, PrologueReportsTheNibWindowTitleAndTheConstants) {
  LoadedJobPane pane(kOrvexFactory);
  ASSERT_TRUE(pane.ok());
  OSType creator = 0;
  std::string kind, title;
  std::uint32_t horizontal = 0, vertical = 0;
  ASSERT_EQ(pane.table().Prologue(&pane.context(), &creator, &kind, &title, &horizontal, &vertical), 0);
  EXPECT_EQ(creator, kPaneCreator);
  EXPECT_EQ(kind, "vantorel.print.pde.orvex.JobControlKind");
  EXPECT_EQ(title, "Job Control");
  EXPECT_EQ(horizontal, 150u);
  EXPECT_EQ(vertical, 370u);
  EXPECT_EQ(pane.table().Initialize(pane.context(), nullptr, nullptr, nullptr, nullptr), -9530);
  EXPECT_EQ(pane.table().Initialize(nullptr, nullptr, nullptr, nullptr, &session()), -9530);
  EXPECT_EQ(pane.table().Terminate(nullptr, 0), -9530);
}

// A build whose bundle cannot be found.
constexpr PaneConstants kMissingBundle = [] {
  // The orvex constants with the bundle and kind replaced, so that Prologue cannot load its nib.
  PaneConstants constants = PaneConstantsOf(jobcontrol::kIdentity, "orvex");
  constants.bundle_identifier = "vantorel.print.pde.orvex.Missing";
  constants.kind_identifier = "vantorel.print.pde.orvex.MissingKind";
  return constants;
}();

// Prologue fails with -9530 but still hands back a new context and leaves creator, kind and title
// untouched. The regular operations' terminate must free that context. A null context pointer also
// gives -9530.
TEST_F(PlugInRoundTripTest, PrologueWithoutItsNibFailsButHandsOverTheContext) {
  const PaneOperations& operations = PaneAdapter<JobControlContext>::kOperations<kMissingBundle>;
  PaneContext context = nullptr;
  OSType creator = 0;
  std::string kind = "unchanged", title = "unchanged";
  EXPECT_EQ(operations.prologue(&context, &creator, &kind, &title, nullptr, nullptr), -9530);
  ASSERT_NE(context, nullptr);  // Terminate frees it
  EXPECT_EQ(creator, 0u);
  EXPECT_EQ(kind, "unchanged");
  EXPECT_EQ(title, "unchanged");
  EXPECT_EQ(Operations().terminate(context, 0), 0);
  EXPECT_EQ(operations.prologue(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -9530);
}

// Before Initialize, Sync in both directions returns 0 and still writes jobSuspend "0". The
// summary returns paramErr and adds no titles.
TEST_F(PlugInRoundTripTest, OperationsBeforeInitializeTouchNoControl) {
  LoadedJobPane pane(kOrvexFactory);
  ASSERT_TRUE(pane.ok());
  ASSERT_EQ(pane.table().Prologue(&pane.context(), nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(pane.table().Sync(pane.context(), &session(), kSyncSettingsToControls), 0);
  EXPECT_EQ(pane.table().Sync(pane.context(), &session(), kSyncControlsToSettings), 0);
  EXPECT_EQ(Setting("jobSuspend"), "0");
  std::vector<std::string> titles, summaries;
  EXPECT_EQ(pane.table().GetSummaryText(pane.context(), &titles, &summaries), pf::paramErr);
  EXPECT_TRUE(titles.empty());
}

// Settings written through one loaded instance must show the same in a new instance on the same
// session.
TEST_F(PlugInRoundTripTest, SettingsWrittenByOnePaneAreShownByTheNext) {
  struct Shown {
    std::int32_t retention_switch, retention_choice, filing_choice, login_authentication;
    std::string pin, password, login_name, user_name, job_name;
    std::int32_t pin_lock, login_name_lock, job_name_lock;
    bool operator==(const Shown&) const = default;
  };
  auto shown = [](pf::ControlRef parent) {
    auto text = [&](std::int32_t id) { return Find(parent, id)->text(); };
    auto value = [&](std::int32_t id) { return pf::GetControlValue(Find(parent, id)); };
    return Shown{value(kRetentionSwitchID), value(kRetentionChoiceID), value(kFilingChoiceID),
                 value(kLoginAuthenticationID), text(kPinID), text(kPasswordID), text(kLoginNameID),
                 text(kUserNameID), text(kJobNameID), value(kPinLockID), value(kLoginNameLockID),
                 value(kJobNameLockID)};
  };

  Shown written{};
  {
    LoadedJobPane pane(kOrvexFactory);
    ASSERT_TRUE(pane.ok());
    ASSERT_EQ(pane.table().Prologue(&pane.context(), nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    pf::ControlRef parent = MakeParent();
    ASSERT_EQ(pane.table().Initialize(pane.context(), nullptr, nullptr, parent, &session()), 0);
    ASSERT_EQ(pf::ClickControl(Find(parent, kRetentionSwitchID)), 0);
    ASSERT_EQ(pf::ClickControl(Find(parent, kRetentionChoiceID), 3), 0);
    ASSERT_EQ(pf::TypeText(Find(parent, kPinID), "0042"), 0);
    ASSERT_EQ(pf::ClickControl(Find(parent, kPinLockID)), 0);
    ASSERT_EQ(pf::TypeText(Find(parent, kLoginNameID), "rkumar"), 0);
    ASSERT_EQ(pf::ClickControl(Find(parent, kLoginNameLockID)), 0);
    ASSERT_EQ(pf::TypeText(Find(parent, kPasswordID), "s3cret"), 0);
    std::string user = "Ravi Kumar", job = "Budget 2025";
    pf::SetControlData(Find(parent, kUserNameID), 0, pf::FourCC("cfst"), sizeof user, &user);
    pf::SetControlData(Find(parent, kJobNameID), 0, pf::FourCC("cfst"), sizeof job, &job);
    ASSERT_EQ(pf::ClickControl(Find(parent, kJobNameLockID)), 0);
    ASSERT_EQ(pane.table().Sync(pane.context(), &session(), kSyncControlsToSettings), 0);
    // Captured after Sync and before Close, so it holds what the first pane showed when it wrote
    // the settings.
    written = shown(parent);
    ASSERT_EQ(pane.table().Close(pane.context()), 0);
  }
  // The first window goes before the next pane is made, so that Find under the new parent reaches
  // only the new pane's controls.
  DropWindow();
  EXPECT_EQ(device::ReadFixedKeyBase64Form(*Setting("loginName11")), "rkumar");

  LoadedJobPane next(kOrvexFactory);
  ASSERT_TRUE(next.ok());
  ASSERT_EQ(next.table().Prologue(&next.context(), nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  pf::ControlRef parent = MakeParent();
  ASSERT_EQ(next.table().Initialize(next.context(), nullptr, nullptr, parent, &session()), 0);
  const Shown read = shown(parent);
  EXPECT_EQ(read, written);
  // The login name was locked when written, so the next pane shows it masked, with six bullets for
  // "rkumar".
  EXPECT_EQ(read.login_name, "\u2022\u2022\u2022\u2022\u2022\u2022");
  EXPECT_EQ(read.retention_choice, 3);
  EXPECT_EQ(read.job_name_lock, 1);

  std::vector<std::string> titles, summaries;
  ASSERT_EQ(next.table().GetSummaryText(next.context(), &titles, &summaries), 0);
  // The job name is the last summary row.
  EXPECT_EQ(summaries.back(), "Budget 2025");
}

}  // namespace
}  // namespace jctest
