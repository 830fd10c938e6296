/*
 * Resolves the default pane folder and configuration file relative to the running executable,
 * found through the /proc/self/exe link.
 */
#include "host/host_paths.h"

#include <cstdlib>

namespace vantorel::host {

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, the working directory is used instead; should that fail too, the
  // error-code overload returns an empty path.
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

std::filesystem::path DefaultPdeFolder() {
  return (ExecutableFolder() / ".." / "pde").lexically_normal();
}

std::optional<std::filesystem::path> DefaultConfigFile() {
  if (const char* from_environment = std::getenv("VANTOREL_CONFIG"); from_environment && *from_environment) {
    return std::filesystem::path(from_environment);
  }
  const std::filesystem::path beside = (ExecutableFolder() / ".." / "etc" / "vantorel.conf").lexically_normal();
  std::error_code ec;
  if (std::filesystem::is_regular_file(beside, ec)) return beside;
  return std::nullopt;
}

}  // namespace vantorel::host
