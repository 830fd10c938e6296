/*
 * Holds the aborting check that the entries call, and the table that pairs each target name with
 * its entry. The fuzzer program and the smoke tests look entries up by name through FindTarget,
 * which searches that table.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz_check.h"
#include "fuzz_entries.h"

namespace fuzz {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

std::span<const Target> Targets() {
  static constexpr Target kTargets[] = {
      {"base64decode", Base64decodeEntry},
      {"myatoi", MyatoiEntry},
      {"soap_reply", SoapReplyEntry},
      {"folder_list_reply", FolderListReplyEntry},
      {"security_kit_reply", SecurityKitReplyEntry},
      {"partner_address_reply", PartnerAddressReplyEntry},
      {"property_list", PropertyListEntry},
      {"split_printer_uri", SplitPrinterURIEntry},
      {"pin_file", PinFileEntry},
      {"nib", NibEntry},
      {"strings_table", StringsTableEntry},
      {"settings_json", SettingsJsonEntry},
      {"ppd_ui_list", PPDUIListEntry},
  };
  return kTargets;
}

// Searches the table in order. The returned pointer points into the static array, so it stays
// valid for the whole program; every name in the table is distinct, so at most one entry can
// match.
const Target* FindTarget(std::string_view name) {
  for (const Target& target : Targets()) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

}  // namespace fuzz
