#pragma once
// Shared by the frame tests: the build tree, scratch folders, running print-dialog and the table
// of every pane build with the identity it must report.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace frame_test {

std::filesystem::path BuildDir();
std::filesystem::path PdeDir();  // <build>/pde
std::filesystem::path BundlePath(const std::string& family, const std::string& pane);

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to path()/relative, making the folders on the way.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

struct ProgramResult {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// A small PPD that libcups accepts.
std::string MinimalPPD();

struct PaneBuild {
  const char* name;  // target name, e.g. "colorpane_talvic"
  const char* family;
  const char* pane;
  const char* factory_function;
  const char* title;
  std::uint32_t max_vertical;
};
const std::vector<PaneBuild>& AllPaneBuilds();
// GoogleTest shows a build by its name.
void PrintTo(const PaneBuild& build, std::ostream* out);

}  // namespace frame_test
