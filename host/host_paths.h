#pragma once
// Where print-dialog finds its pane bundles and its deployment configuration when the command
// line does not say: relative to the executable, so a build tree or an installed tree
// (<prefix>/bin, <prefix>/pde, <prefix>/etc) works wherever it lives.
#include <filesystem>
#include <optional>

namespace vantorel::host {

// The folder of the running executable.
std::filesystem::path ExecutableFolder();

// <executable folder>/../pde
std::filesystem::path DefaultPdeFolder();

// $VANTOREL_CONFIG when set, else <executable folder>/../etc/vantorel.conf when that file
// exists, else none (the configuration stays empty).
std::optional<std::filesystem::path> DefaultConfigFile();

}  // namespace vantorel::host
