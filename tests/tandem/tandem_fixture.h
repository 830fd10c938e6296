#pragma once
// A Tandem Print pane in a print dialog window (tests/support/pane_fixture.h), driven through
// the operations of its orvex or talvic build, with its settings dialog run as the pane runs it
// or made without its modal loop so that a test can look between the user's steps.
#include <functional>
#include <string>

#include "panes/tandem/tandem_print_pane.h"
#include "panes/tandem/tandem_settings_dialog.h"
#include "tests/support/pane_fixture.h"

namespace tandemtest {

using pane_test::Key;
using vantorel::OSStatus;

class TandemPrintPaneTest : public pane_test::PaneTest<vantorel::TandemPrintContext> {
 protected:
  TandemPrintPaneTest()
      : PaneTest(vantorel::kTandemPrintSignature,
                 {"vantorel.print.pde.orvex.TandemPrint", "vantorel.print.pde.talvic.TandemPrint"}) {}

 public:
  static const vantorel::PaneOperations& Operations(bool talvic = false);
  // A new session on the sample printer `ppd` whose device URI is `uri` (none: no URI).
  void UsePrinter(const std::string& uri, const std::string& ppd = "orvex-sample.ppd");
  // Prologue, Initialize and (by default) Open of a new pane instance; Initialize's status.
  OSStatus Start(bool talvic = false, bool open = true);

  // The settings dialog as CreateTandemSettingsDialog makes it, in front, without its loop.
  void OpenDialog();
  // A command to the dialog, which the test then lets go of when it ended its loop.
  OSStatus Command(std::uint32_t command);
  void CloseDialog(std::uint32_t command);
  bool DialogOpen() { return pane().dialog && pane().dialog->exists(); }
  pf::ControlRef Dialog(std::int32_t id);
  std::string DialogText(std::int32_t id);
  bool DialogEnabled(std::int32_t id) { return pf::IsControlActive(Dialog(id)); }
  bool DialogVisible(std::int32_t id) { return pf::IsControlVisible(Dialog(id)); }

  // Plays `inside` within the modal loop of the dialog that `click` opens.
  void InsideDialog(const std::function<void()>& inside, const std::function<void()>& click);
};

}  // namespace tandemtest
