// The plug-in frame of every pane build, loaded through the plug-in loader from the build's
// bundles: factory, QueryInterface, reference counts, the interface table and the identity
// that Prologue reports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

#include "tests/support/frame_test_support.h"
#include "framework/pane_abi.h"
#include "platform/plugin/plugin_loader.h"
#include "platform/printing/print_session.h"

namespace {

using namespace vantorel;
using frame_test::PaneBuild;

// The parse result is dereferenced unchecked, so only well-formed UUID text may be passed.
pf::Uuid U(const char* text) { return *pf::Uuid::Parse(text); }

// Reads refCount straight from the instance, so checking a count does not change it.
std::uint32_t InstanceCount(void* instance) { return static_cast<PaneInstance*>(instance)->refCount; }

// Runs once per row of AllPaneBuilds; SetUp loads that row's bundle and keeps its single factory
// for kPlugInType.
class PaneFrameTest : public ::testing::TestWithParam<PaneBuild> {
 protected:
  void SetUp() override {
    std::string error;
    // Loading a bundle that is already known returns that bundle, so every test of a row shares
    // one registered bundle.
    bundle_ = pf::LoadPlugInBundle(frame_test::BundlePath(GetParam().family, GetParam().pane), &error);
    ASSERT_TRUE(bundle_) << error;
    const auto factories = bundle_->FactoriesForType(U(kPlugInType));
    ASSERT_EQ(factories.size(), 1u);
    factory_ = factories.front();
  }

  void TearDown() override {
    // The interface goes before the instance, then libraries with no live instance are unloaded so
    // the next test starts afresh; tests that release an object themselves null the field so it is
    // not released twice.
    if (interface_) Release(interface_);
    if (instance_) instance_->vtable->Release(instance_);
    pf::UnloadUnusedPlugIns();
  }

  PaneInstance* CreateInstance() {
    std::string error;
    // A failed create returns null with the reason in error; EXPECT reports it and each caller
    // stops on its own ASSERT.
    void* made = pf::CFPlugInInstanceCreate(nullptr, factory_, U(kPlugInType), &error);
    EXPECT_TRUE(made) << error;
    return static_cast<PaneInstance*>(made);
  }

  PaneInterface* QueryExtension(PaneInstance* instance) {
    void* out = nullptr;
    EXPECT_EQ(instance->vtable->QueryInterface(instance, U(kExtensionInterface), &out), 0);
    return static_cast<PaneInterface*>(out);
  }

  // The header Release takes the address of a header pointer and nulls only that local copy, so
  // object is nulled here to keep TearDown from releasing it again.
  static void Release(PaneInterface*& object) {
    PMPlugInHeaderInterface* header = AsHeader(object);
    object->vtable->header.Release(&header);
    object = nullptr;
  }

  // Instance and interface of the fixture, released in TearDown.
  void Open() {
    instance_ = CreateInstance();
    ASSERT_TRUE(instance_);
    interface_ = QueryExtension(instance_);
    ASSERT_TRUE(interface_ && interface_->vtable);
  }

  const pf::Bundle* bundle_ = nullptr;
  pf::Uuid factory_;
  // Each holds one reference taken by the test and is released in TearDown unless a test nulls it.
  PaneInstance* instance_ = nullptr;
  PaneInterface* interface_ = nullptr;
};

TEST_P(PaneFrameTest, BundleRegistersItsFactoryForTheExtensionType) {
  // The identifier is the prefix plus family and pane, and the factory must name the function
  // listed in the row.
  EXPECT_EQ(bundle_->identifier(), std::string("vantorel.print.pde.") + GetParam().family + "." + GetParam().pane);
  EXPECT_EQ(bundle_->FactoryFunctionName(factory_), GetParam().factory_function);
}

TEST_P(PaneFrameTest, FactoryDeclinesOtherTypes) {
  // The extension interface, IUnknown and an unrelated UUID are all declined; error starts as
  // "unchanged" to prove a decline overwrites it with an empty string.
  for (const char* other : {kExtensionInterface, kIUnknownInterface, "6A3B1C2D-0000-4000-8000-000000000001"}) {
    std::string error = "unchanged";
    EXPECT_EQ(pf::CFPlugInInstanceCreate(nullptr, factory_, U(other), &error), nullptr) << other;
    EXPECT_EQ(error, "") << other;
  }
  // No instance was registered, so nothing keeps the library.
  pf::UnloadUnusedPlugIns();
  EXPECT_FALSE(pf::PlugInLibraryIsLoaded(*bundle_));
}

TEST_P(PaneFrameTest, InstanceCarriesItsOwnTableAndFactoryIdentifier) {
  instance_ = CreateInstance();
  ASSERT_TRUE(instance_);
  // The instance's vtable points at its own table member, and a fresh instance holds exactly one
  // reference.
  EXPECT_EQ(instance_->vtable, &instance_->table);
  EXPECT_EQ(instance_->table.reserved, nullptr);
  EXPECT_EQ(instance_->factoryID, factory_);
  EXPECT_EQ(instance_->refCount, 1u);
}

TEST_P(PaneFrameTest, EachExtensionRequestMakesItsOwnObject) {
  Open();
  PaneInterface* second = QueryExtension(instance_);
  ASSERT_TRUE(second);
  // Each query makes a new object with a separate table, each starting at count 1.
  EXPECT_NE(second, interface_);
  EXPECT_NE(second->vtable, interface_->vtable);
  EXPECT_EQ(interface_->refCount, 1u);
  EXPECT_EQ(second->refCount, 1u);
  EXPECT_EQ(InstanceCount(instance_), 1u);  // interface objects do not hold the instance

  // Releasing the second object must leave the first usable; it reports API version 1.0 for both
  // build and base.
  Release(second);
  PMPlugInAPIVersion version{};
  EXPECT_EQ(interface_->vtable->header.GetAPIVersion(AsHeader(interface_), &version), 0);
  EXPECT_EQ(version.buildVersionMajor, 1u);
  EXPECT_EQ(version.buildVersionMinor, 0u);
  EXPECT_EQ(version.baseVersionMajor, 1u);
  EXPECT_EQ(version.baseVersionMinor, 0u);
}

TEST_P(PaneFrameTest, IUnknownRequestReturnsTheInstanceItself) {
  instance_ = CreateInstance();
  ASSERT_TRUE(instance_);
  void* out = nullptr;
  EXPECT_EQ(instance_->vtable->QueryInterface(instance_, U(kIUnknownInterface), &out), 0);
  // IUnknown hands back the instance itself and adds a reference, 1 to 2; Release returns the new
  // count.
  EXPECT_EQ(out, instance_);
  EXPECT_EQ(InstanceCount(instance_), 2u);
  EXPECT_EQ(instance_->vtable->Release(instance_), 1u);

  // out is preset to non-null so the test proves a refused query writes nullptr; kPlugInType names
  // no interface, so it is refused and the count stays 1.
  out = instance_;
  EXPECT_EQ(instance_->vtable->QueryInterface(instance_, U(kPlugInType), &out), kInterfaceNotOffered);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(InstanceCount(instance_), 1u);
}

TEST_P(PaneFrameTest, CountsIgnoreNullObjects) {
  instance_ = CreateInstance();
  ASSERT_TRUE(instance_);
  // Null objects are ignored: the instance calls return 0, as do header Retain and Release for a
  // null object or a null pointer to one.
  EXPECT_EQ(instance_->vtable->AddRef(nullptr), 0u);
  EXPECT_EQ(instance_->vtable->Release(nullptr), 0u);
  interface_ = QueryExtension(instance_);
  ASSERT_TRUE(interface_);
  EXPECT_EQ(interface_->vtable->header.Retain(nullptr), 0);
  PMPlugInHeaderInterface* none = nullptr;
  EXPECT_EQ(interface_->vtable->header.Release(&none), 0);
  EXPECT_EQ(interface_->vtable->header.Release(nullptr), 0);
}

TEST_P(PaneFrameTest, ReleaseNullsTheCallersPointerWhateverTheCount) {
  Open();
  EXPECT_EQ(interface_->vtable->header.Retain(AsHeader(interface_)), 0);
  EXPECT_EQ(interface_->refCount, 2u);
  PMPlugInHeaderInterface* caller = AsHeader(interface_);
  // Release nulls the caller's pointer even though the count only drops from 2 to 1, so a null
  // pointer does not mean the object is gone.
  EXPECT_EQ(interface_->vtable->header.Release(&caller), 0);
  EXPECT_EQ(caller, nullptr);
  EXPECT_EQ(interface_->refCount, 1u);  // still alive, released in TearDown
}

TEST_P(PaneFrameTest, TableHoldsTheTenOperationsInSlotOrder) {
  Open();
  // The table is exactly ten pointer-sized slots, read here as an array; counted from one, as the
  // message prints them, Retain is slot 1, Prologue slot 4 and Terminate slot 10.
  static_assert(sizeof(PaneInterfaceTable) == 10 * sizeof(void*));
  const auto* slots = reinterpret_cast<void* const*>(interface_->vtable);
  for (int slot = 0; slot < 10; ++slot) EXPECT_NE(slots[slot], nullptr) << "slot " << slot + 1;
  EXPECT_EQ(reinterpret_cast<void*>(interface_->vtable->header.Retain), slots[0]);
  EXPECT_EQ(reinterpret_cast<void*>(interface_->vtable->Prologue), slots[3]);
  EXPECT_EQ(reinterpret_cast<void*>(interface_->vtable->Terminate), slots[9]);
}

TEST_P(PaneFrameTest, PrologueReportsThePanesIdentity) {
  Open();
  PaneContext context = nullptr;
  OSType creator = 0;
  std::string kind, title;
  std::uint32_t max_horizontal = 0, max_vertical = 0;
  // Prologue fills every out-argument and creates the context that Terminate must end.
  ASSERT_EQ(interface_->vtable->Prologue(&context, &creator, &kind, &title, &max_horizontal, &max_vertical), 0);
  EXPECT_NE(context, nullptr);
  EXPECT_EQ(creator, 0x70646520u);  // 'pde '
  // kind is the bundle identifier plus Kind, e.g. vantorel.print.pde.talvic.ColorKind.
  EXPECT_EQ(kind, std::string("vantorel.print.pde.") + GetParam().family + "." + GetParam().pane + "Kind");
  EXPECT_EQ(title, GetParam().title);
  // Every build reports 150 across; the height comes from the row, e.g. 270 for colorpane_talvic.
  EXPECT_EQ(max_horizontal, 150u);
  EXPECT_EQ(max_vertical, GetParam().max_vertical);
  EXPECT_EQ(interface_->vtable->Terminate(context, 0), 0);
}

TEST_P(PaneFrameTest, NullContextIsRefusedEverywhere) {
  Open();
  const PaneInterfaceTable& table = *interface_->vtable;
  pf::PrintSession session;
  std::uint32_t flags = 0;
  std::vector<std::string> titles, summaries;
  // Every operation that takes a context refuses null: Sync with kPaneSyncNoContext, the rest with
  // kPaneNoContext.
  EXPECT_EQ(table.Initialize(nullptr, &flags, nullptr, nullptr, &session), kPaneNoContext);
  EXPECT_EQ(table.Sync(nullptr, &session, kSyncSettingsToControls), kPaneSyncNoContext);
  EXPECT_EQ(table.Sync(nullptr, &session, kSyncControlsToSettings), kPaneSyncNoContext);
  EXPECT_EQ(table.GetSummaryText(nullptr, &titles, &summaries), kPaneNoContext);
  EXPECT_EQ(table.Open(nullptr), kPaneNoContext);
  EXPECT_EQ(table.Close(nullptr), kPaneNoContext);
  EXPECT_EQ(table.Terminate(nullptr, 0), kPaneNoContext);
  // The refused calls must not have touched the session's ticket.
  EXPECT_TRUE(session.ticket().ppd.empty());
  EXPECT_TRUE(session.ticket().items.empty());
}

TEST_P(PaneFrameTest, SyncWithoutSessionOrWithUnknownDirection) {
  Open();
  const PaneInterfaceTable& table = *interface_->vtable;
  PaneContext context = nullptr;
  OSType creator = 0;
  std::string kind, title;
  std::uint32_t h = 0, v = 0;
  ASSERT_EQ(table.Prologue(&context, &creator, &kind, &title, &h, &v), 0);

  pf::PrintSession session;
  // The ticket is seeded so the test can see that neither call below changes it.
  session.ticket().ppd["ARSomeOption"] = "Value";
  session.ticket().items["com.example.item"] = pf::TicketItem{"x", false, ""};
  const pf::PrintSettingsTicket before = session.ticket();
  // A missing session is refused with the same status as a missing context.
  EXPECT_EQ(table.Sync(context, nullptr, kSyncControlsToSettings), kPaneSyncNoContext);
  // An unknown direction value succeeds and changes nothing.
  EXPECT_EQ(table.Sync(context, &session, 2), 0);
  EXPECT_EQ(session.ticket().ppd, before.ppd);
  EXPECT_EQ(session.ticket().items.size(), before.items.size());
  EXPECT_EQ(session.ticket().items.at("com.example.item").value, "x");
  EXPECT_EQ(table.Terminate(context, 0), 0);
}

TEST_P(PaneFrameTest, LibraryUnloadsWhenTheLastInstanceIsReleased) {
  Open();
  const std::string library = bundle_->ExecutablePath().string();
  Release(interface_);
  pf::UnloadUnusedPlugIns();
  EXPECT_TRUE(pf::PlugInLibraryIsLoaded(*bundle_));  // the instance still holds it

  void* second = nullptr;
  // A second IUnknown reference is taken and dropped, 2 back to 1, to show that an intermediate
  // release does not unload.
  ASSERT_EQ(instance_->vtable->QueryInterface(instance_, U(kIUnknownInterface), &second), 0);
  EXPECT_EQ(instance_->vtable->Release(instance_), 1u);
  pf::UnloadUnusedPlugIns();
  EXPECT_TRUE(pf::PlugInLibraryIsLoaded(*bundle_));

  EXPECT_EQ(instance_->vtable->Release(instance_), 0u);
  // Cleared so TearDown does not release the freed instance.
  instance_ = nullptr;
  pf::UnloadUnusedPlugIns();
  EXPECT_FALSE(pf::PlugInLibraryIsLoaded(*bundle_));
  // dlopen with RTLD_NOLOAD returns null only if the library is no longer mapped, so this checks
  // the process itself, not just the loader's record.
  EXPECT_EQ(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << library << " is still mapped";
}

// Each test is named after its row, e.g. colorpane_talvic.
INSTANTIATE_TEST_SUITE_P(AllPaneBuilds, PaneFrameTest, ::testing::ValuesIn(frame_test::AllPaneBuilds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaneBuilds, EveryBuildHasItsOwnFactoryUuid) {
  std::set<std::string> seen;
  for (const PaneBuild& build : frame_test::AllPaneBuilds()) {
    std::string error;
    const pf::Bundle* bundle = pf::LoadPlugInBundle(frame_test::BundlePath(build.family, build.pane), &error);
    ASSERT_TRUE(bundle) << error;
    for (const pf::Uuid& factory : bundle->FactoriesForType(U(kPlugInType))) {
      // A repeated UUID fails the insert and names the build that reuses it.
      EXPECT_TRUE(seen.insert(factory.ToString()).second) << build.name << " reuses " << factory.ToString();
    }
  }
  // With no repeats, this means the bundles register as many factories in total as there are rows.
  EXPECT_EQ(seen.size(), frame_test::AllPaneBuilds().size());
}

}  // namespace
