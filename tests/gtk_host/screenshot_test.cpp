// print-dialog --screenshot: a picture of every pane that loads, of the summary, and of the
// dialogs the panes open, each one a painted window (judged by its pixels: many colours and a
// spread of brightness, where a blank or single-colour picture has neither), with no label
// cut short.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "dialog_run.h"

namespace gtk_test {
namespace {

struct PixelStatistics {
  int width = 0;
  int height = 0;
  std::size_t colours = 0;
  double brightness_deviation = 0;  // 0..255
};

PixelStatistics Measure(const std::filesystem::path& file) {
  PixelStatistics stats;
  GdkPixbuf* picture = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
  if (!picture) return stats;
  stats.width = gdk_pixbuf_get_width(picture);
  stats.height = gdk_pixbuf_get_height(picture);
  const int channels = gdk_pixbuf_get_n_channels(picture);
  const int stride = gdk_pixbuf_get_rowstride(picture);
  const guchar* pixels = gdk_pixbuf_read_pixels(picture);
  std::set<std::uint32_t> colours;
  double sum = 0;
  double squares = 0;
  for (int y = 0; y < stats.height; ++y) {
    for (int x = 0; x < stats.width; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      colours.insert((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
      const double brightness = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += brightness;
      squares += brightness * brightness;
    }
  }
  const double count = static_cast<double>(stats.width) * stats.height;
  if (count > 0) stats.brightness_deviation = std::sqrt(std::max(0.0, squares / count - (sum / count) * (sum / count)));
  stats.colours = colours.size();
  g_object_unref(picture);
  return stats;
}

void ExpectPainted(const std::filesystem::path& file) {
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const PixelStatistics stats = Measure(file);
  EXPECT_GT(stats.width, 100) << file;
  EXPECT_GT(stats.height, 40) << file;
  EXPECT_GE(stats.colours, 16u) << file << ": too few colours for a painted dialog";
  EXPECT_GT(stats.brightness_deviation, 8.0) << file << ": nearly one brightness";
}

class ScreenshotTest : public DialogWindowTest, public testing::WithParamInterface<const char*> {
 protected:
  DialogRun Pictures(const std::string& family, std::vector<std::string> arguments) {
    folder_ = Artifacts() / "pictures";
    arguments.insert(arguments.end(), {"--screenshot", folder_.string(), "--prefs-dir", (Artifacts() / "prefs").string()});
    return RunDialog(arguments, family, true);
  }
  std::filesystem::path folder_;
};

// Every file of the folder with its contents.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    std::ifstream file(entry.path(), std::ios::binary);
    contents[entry.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(file), {});
  }
  return contents;
}

TEST_P(ScreenshotTest, EveryLoadedPaneAndTheSummaryArePictured) {
  const std::string family = GetParam();
  // The user's remembered values, from a dialog that printed; the pictures' clicks leave them be.
  const std::filesystem::path script = Artifacts() / "print.script";
  std::ofstream(script) << "print\n";
  const DialogRun printed =
      RunDialog({"--prefs-dir", (Artifacts() / "prefs").string(), "--script", script.string()}, family, false);
  ASSERT_EQ(printed.exit_status, 0) << printed.err;
  const std::map<std::string, std::string> preferences = FolderContents(Artifacts() / "prefs");
  const DialogRun run = Pictures(family, {});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  EXPECT_EQ(FolderContents(Artifacts() / "prefs"), preferences) << "the user's preferences changed";
  const std::vector<std::string> shown = run.LoadedPanes();
  ASSERT_FALSE(shown.empty());
  for (const std::string& pane : shown) ExpectPainted(folder_ / (family + "-" + pane + ".png"));
  ExpectPainted(folder_ / (family + "-Summary.png"));
  // The dialog Job Control's "Stored to..." opens, reached once filing into a folder is chosen.
  ExpectPainted(folder_ / (family + "-JobControl-Stored-to.png"));
  EXPECT_EQ(run.Of("screenshot").size(), static_cast<std::size_t>(std::distance(
                                             std::filesystem::directory_iterator(folder_), {})));
  // Every label of every pane and dialog, measured in its font, fits the room it was given.
  for (const Json& picture : run.Of("screenshot")) {
    ASSERT_TRUE(picture["cut"].is_array()) << picture;
    for (const Json& cut : picture["cut"]) ADD_FAILURE() << picture["file"] << ": " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Families, ScreenshotTest, testing::Values("orvex", "talvic"));

TEST_F(ScreenshotTest, DialogsAPaneOpensArePicturedAndClosed) {
  const DialogRun run =
      Pictures("orvex", {"--pde-dir", VANTOREL_TEST_PANE_PDE_DIR, "--panes", "BillingCode"});
  ASSERT_EQ(run.exit_status, 0) << run.err;
  ExpectPainted(folder_ / "orvex-BillingCode.png");
  ExpectPainted(folder_ / "orvex-BillingCode-Options.png");  // its modal dialog
  ExpectPainted(folder_ / "orvex-BillingCode-colours.png");  // the colour chooser
  // Leaving the pane for the summary: it refuses with an alert while the copies are empty.
  ExpectPainted(folder_ / "orvex-BillingCode-alert-1.png");
}

}  // namespace
}  // namespace gtk_test
