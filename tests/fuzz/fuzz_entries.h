#pragma once
// Fuzz entry points with the libFuzzer signature. Each checks its routine's promises and
// aborts when one is broken; the sanitizers catch any read or write outside a buffer. Every
// entry returns 0 and keeps no state between calls.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// Credential encoding (device/).
int Base64decodeEntry(const std::uint8_t* data, std::size_t size);
// The first input byte is the digit count, the rest the hex text.
int MyatoiEntry(const std::uint8_t* data, std::size_t size);

// Device replies: the reply tree and the shared walk, and each pane's reader on top of it.
int SoapReplyEntry(const std::uint8_t* data, std::size_t size);
int FolderListReplyEntry(const std::uint8_t* data, std::size_t size);
int SecurityKitReplyEntry(const std::uint8_t* data, std::size_t size);
int PartnerAddressReplyEntry(const std::uint8_t* data, std::size_t size);

// Files the platform reads: property lists (written back and read again), nibs, strings tables.
int PropertyListEntry(const std::uint8_t* data, std::size_t size);
int NibEntry(const std::uint8_t* data, std::size_t size);
int StringsTableEntry(const std::uint8_t* data, std::size_t size);

// The programs' own readers: certverify's device URI and pin file, print-dialog's settings JSON.
int SplitPrinterURIEntry(const std::uint8_t* data, std::size_t size);
int PinFileEntry(const std::uint8_t* data, std::size_t size);
int SettingsJsonEntry(const std::uint8_t* data, std::size_t size);

// A PPD opened by libcups, each of its options turned into a UI list.
int PPDUIListEntry(const std::uint8_t* data, std::size_t size);

// The targets by name; the name is also the seed corpus folder, corpus/<name>/.
struct Target {
  std::string_view name;
  Entry entry;
};
std::span<const Target> Targets();
// nullptr for an unknown name.
const Target* FindTarget(std::string_view name);

}  // namespace fuzz
