#pragma once
// Libraries loaded at run time for one entry point, the first time a feature needs them: the
// window front end (which brings GTK) and the HTTP exchange (which brings libcurl). They stay
// loaded for the rest of the process, because what they bring cannot be unloaded safely.
#include <filesystem>
#include <string>

namespace pf {

// The folder of the loaded object (executable or shared library) whose code holds `address`;
// empty when the dynamic linker does not know it.
std::filesystem::path FolderOfLoadedObject(const void* address);

// Opens the library at `path` (once; later calls find it open) and looks up `entry_point`.
// nullptr with *error naming the file and the dynamic linker's reason when either fails.
void* LoadRunTimeModule(const std::filesystem::path& path, const char* entry_point, std::string* error);

// Where the platform's run-time modules live: beside the platform library itself, <prefix>/lib
// in a build tree or an installed tree alike (the pane bundles find that folder the same way).
std::filesystem::path RunTimeModuleFolder();

}  // namespace pf
