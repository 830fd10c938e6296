#include "tests/support/frame_test_support.h"

namespace frame_test {
namespace fs = std::filesystem;

fs::path BuildDir() { return VANTOREL_BUILD_DIR; }
fs::path PdeDir() { return BuildDir() / "pde"; }
fs::path BundlePath(const std::string& family, const std::string& pane) {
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
  static const std::vector<PaneBuild> builds = {
      {"jobpane_orvex", "orvex", "JobControl", "VantorelJobControlPluginFactory", "Job Control", 370},
      {"jobpane_talvic", "talvic", "JobControl", "VantorelJobControlPluginFactory", "Job Control", 370},
      {"colorpane_orvex", "orvex", "Color", "VantorelColorPluginFactory", "Color", 300},
      {"colorpane_talvic", "talvic", "Color", "VantorelColorPluginFactory", "Color", 270},
      {"markpane_orvex", "orvex", "Watermarks", "VantorelWatermarksPluginFactory", "Watermarks", 378},
      {"markpane_talvic", "talvic", "Watermarks", "VantorelWatermarksPluginFactory", "Watermarks", 378},
      {"billpane_orvex", "orvex", "BillingCode", "VantorelBillingCodePluginFactory", "Billing Code", 210},
      {"docpane_orvex", "orvex", "DocControl", "VantorelDocControlPluginFactory", "Document Control", 300},
      {"tandempane_orvex", "orvex", "TandemPrint", "VantorelTandemPrintPluginFactory", "Tandem Print", 170},
      {"tandempane_talvic", "talvic", "TandemPrint", "VantorelTandemPrintPluginFactory", "Tandem Print", 170},
      {"securepane_orvex", "orvex", "SecurePrint", "VantorelSecurePrintPluginFactory", "IP Printing Settings", 230},
  };
  return builds;
}

void PrintTo(const PaneBuild& build, std::ostream* out) { *out << build.name; }

}  // namespace frame_test
