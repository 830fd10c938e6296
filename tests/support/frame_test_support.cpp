/*
 * Gives the frame tests their paths in the build tree, to the print-dialog binary and to each
 * pane's plugin bundle, plus a minimal PPD offering only a Duplex option. It also lists every
 * build of every pane in kAllPanes, computed once.
 */
#include "tests/support/frame_test_support.h"

#include "panes/all_panes.h"

namespace frame_test {
namespace fs = std::filesystem;

fs::path BuildDir() { return VANTOREL_BUILD_DIR; }
fs::path PdeDir() { return BuildDir() / "pde"; }
fs::path BundlePath(const std::string& family, const std::string& pane) {
  // For family "x" and pane "y" the bundle is pde/vantorel.print.pde.x.y.plugin.
  return PdeDir() / ("vantorel.print.pde." + family + "." + pane + ".plugin");
}
fs::path PrintDialog() { return BuildDir() / "bin" / "print-dialog"; }

std::string MinimalPPD() {
  return "*PPD-Adobe: \"4.3\"\n"
         "*FormatVersion: \"4.3\"\n"
         "*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n"
         "*LanguageEncoding: ISOLatin1\n"
         "*PCFileName: \"FRAMETST.PPD\"\n"
         "*Manufacturer: \"Frame Test\"\n"
         "*Product: \"(Frame Test Printer)\"\n"
         "*ModelName: \"Frame Test Printer\"\n"
         "*ShortNickName: \"Frame Test Printer\"\n"
         "*NickName: \"Frame Test Printer\"\n"
         "*PSVersion: \"(3010.000) 0\"\n"
         "*OpenUI *Duplex/Two-Sided: PickOne\n"
         "*DefaultDuplex: None\n"
         "*Duplex None/Off: \"\"\n"
         "*Duplex DuplexNoTumble/Long Edge: \"\"\n"
         "*CloseUI: *Duplex\n";
}

const std::vector<PaneBuild>& AllPaneBuilds() {
  // The static local is built on the first call only; later calls return the same vector.
  static const std::vector<PaneBuild> builds = [] {
    std::vector<PaneBuild> all;
    for (const vantorel::PaneIdentity* pane : vantorel::kAllPanes) {
      for (const vantorel::PaneBuildIdentity& build : pane->builds) {
        // There is one entry per pane per build, named as the deliverable, "_" and the family.
        all.push_back({std::string(pane->deliverable) + "_" + build.family, build.family, pane->name,
                       pane->factory_function, pane->title_key, build.max_vertical, pane});
      }
    }
    return all;
  }();
  return builds;
}

// gtest uses PrintTo to show a PaneBuild by its name in test output.
void PrintTo(const PaneBuild& build, std::ostream* out) { *out << build.name; }

}  // namespace frame_test
