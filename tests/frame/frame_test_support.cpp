/*
 * Gives the frame tests paths into the build tree, temporary folders that delete themselves, a way
 * to run a program and capture its output, a small PPD and the table of pane builds. Every bundle
 * path comes from the one compiled-in build directory through PdeDir. RunProgram keeps the child's
 * captured output in a ScratchFolder of its own, which is removed when it returns. AllPaneBuilds
 * hands out one table built on first use, and PrintTo lets GoogleTest name its rows.
 */
#include "frame_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Declared here so posix_spawn can give the child this process's own environment.
extern char** environ;

namespace frame_test {
namespace fs = std::filesystem;

fs::path BuildDir() { return VANTOREL_BUILD_DIR; }
fs::path PdeDir() { return BuildDir() / "pde"; }
fs::path BundlePath(const std::string& family, const std::string& pane) {
  // For family talvic and pane Color this gives
  // <build>/pde/vantorel.print.pde.talvic.Color.plugin; neither part is checked.
  return PdeDir() / ("vantorel.print.pde." + family + "." + pane + ".plugin");
}

ScratchFolder::ScratchFolder() {
  // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable buffer that
  // ends in those six letters.
  std::string pattern = (fs::temp_directory_path() / "frame-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // remove_all reports into ec instead of throwing, because a destructor that throws during
  // unwinding ends the program; a folder that cannot be removed is left behind.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path ScratchFolder::Write(const fs::path& relative, const std::string& text) const {
  const fs::path full = path_ / relative;
  fs::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
  return full;
}

namespace {
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // If the file could not be opened, nothing is copied and the result is an empty string.
  text << in.rdbuf();
  return text.str();
}
}  // namespace

ProgramResult RunProgram(const fs::path& program, const std::vector<std::string>& arguments) {
  ScratchFolder capture;
  const std::string out_path = (capture.path() / "out").string();
  const std::string err_path = (capture.path() / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These opens run in the child before the program starts, so its stdout and stderr go to files
  // that are truncated first.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must outlive the spawn; the null entry ends
  // the list as exec requires.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  ProgramResult result;
  // program is used as a path with no PATH search; if the spawn fails, exit_status stays -1.
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // waitpid is retried until it reaps the child, for example after a signal interrupts it.
    while (waitpid(child, &status, 0) < 0) {
    }
    // Only a normal exit sets the status; a child ended by a signal leaves -1.
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The files are read here, before capture is destroyed on return and deletes them.
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  return result;
}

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
  // Built once and kept for the whole process, so the returned reference stays valid. Columns are
  // name, family, pane, factory function, title and max_vertical; seven rows are orvex and four
  // talvic.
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

// Found through the frame_test namespace, so failures show a row by its name, e.g.
// colorpane_talvic.
void PrintTo(const PaneBuild& build, std::ostream* out) { *out << build.name; }

}  // namespace frame_test
