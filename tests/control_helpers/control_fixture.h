#pragma once
// A window with one control of each kind the helpers work on, and a pane bundle whose strings
// table translates a few English keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/bundle/bundle.h"
#include "platform/toolkit/toolkit.h"
#include "tests/support/scratch_folder.h"

namespace control_test {

constexpr pf::OSType kSignature = pf::FourCC("test");
enum ControlNumber : std::int32_t {
  kLabel = 1,
  kEdit = 2,
  kPassword = 3,
  kPopup = 4,
  kButton = 5,
  kCheckBox = 6,
  kTabs = 7,
  kProgress = 8,
  kUserPane = 9,
};

class ControlFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  pf::ControlRef Find(ControlNumber number) const;
  // A second window holding the user pane the nib controls move into.
  pf::WindowRef dialog() const { return dialog_; }
  const pf::Bundle* bundle() const { return bundle_.get(); }
  pf::WindowRef window() const { return window_; }

  static std::string Text(pf::ControlRef control);  // static or edit text as the control holds it

 private:
  test_support::ScratchFolder folder_;
  std::unique_ptr<pf::Bundle> bundle_;
  pf::WindowRef window_ = nullptr;
  pf::WindowRef dialog_ = nullptr;
};

}  // namespace control_test
