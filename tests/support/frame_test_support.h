#pragma once
// The build tree, print-dialog and its pde folder in it, and every pane build as
// panes/CMakeLists.txt declares it, with the identity it must report (the frame tests go through
// it build by build).
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "framework/pane_identity.h"

namespace frame_test {

std::filesystem::path BuildDir();
std::filesystem::path PdeDir();  // <build>/pde
std::filesystem::path BundlePath(const std::string& family, const std::string& pane);
std::filesystem::path PrintDialog();  // <build>/bin/print-dialog

// A small PPD that libcups accepts.
std::string MinimalPPD();

// Every pane build as panes/CMakeLists.txt declares it.
struct PaneBuild {
  std::string name;  // target name, e.g. "colorpane_talvic"
  const char* family;
  const char* pane;
  const char* factory_function;
  const char* title;
  std::uint32_t max_vertical;
  const vantorel::PaneIdentity* identity;
};
const std::vector<PaneBuild>& AllPaneBuilds();
// GoogleTest shows a build by its name.
void PrintTo(const PaneBuild& build, std::ostream* out);

}  // namespace frame_test
