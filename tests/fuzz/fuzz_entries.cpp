#include "fuzz_entries.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "device/base64.h"
#include "device/hex.h"

namespace fuzz {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
  }
}

}  // namespace

int Base64decodeEntry(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Exactly the size the routine asks for, on the heap, so one byte too far is caught.
  std::vector<std::uint8_t> out(device::Base64decode_len(text));
  const std::size_t n = device::Base64decode(out, text);
  Check(n < out.size(), "result fits the area");
  Check(out[n] == 0, "zero byte after the result");
  // Re-encoding the bytes and decoding again gives the same bytes.
  out.resize(n);
  Check(device::Base64Decode(device::Base64Encode(out)) == out, "round trip");
  return 0;
}

int MyatoiEntry(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t count = data[0];
  const std::string_view hex(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string bytes = device::myatoi(hex, count);
  const std::size_t read = std::min(count, hex.size());
  Check(bytes.size() == (read + 1) / 2, "one byte per started pair");
  // On well-formed text the lenient and the strict decoder agree.
  if (read == hex.size()) {
    if (const auto strict = device::ParseHex(hex)) Check(*strict == bytes, "agrees with ParseHex");
  }
  Check(device::myatoi(device::myitoa(bytes), 2 * bytes.size()) == bytes, "round trip");
  return 0;
}

}  // namespace fuzz
