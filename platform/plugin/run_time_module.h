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

// Loads the library at `path` and calls its entry point, which returns the library's table of
// functions; nullptr with *error when it cannot be loaded or the table is of another build (its
// first member, `version`, is not `version`).
template <class Table>
const Table* LoadRunTimeTable(const std::filesystem::path& path, const char* entry_point, int version,
                              std::string* error) {
  void* entry = LoadRunTimeModule(path, entry_point, error);
  if (entry == nullptr) return nullptr;
  const Table* table = reinterpret_cast<const Table* (*)()>(entry)();
  if (table == nullptr || table->version != version) {
    *error = path.filename().string() + " is of another build";
    return nullptr;
  }
  return table;
}

// Where the platform's run-time modules live: beside the platform library itself, <prefix>/lib
// in a build tree or an installed tree alike (the pane bundles find that folder the same way).
std::filesystem::path RunTimeModuleFolder();

}  // namespace pf
