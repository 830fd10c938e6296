/*
 * Wraps one iconv descriptor as a move-only owner and converts whole strings through it, refusing
 * any result that is not exact. Each Convert resets the shift state first, so one converter can be
 * reused for unrelated inputs.
 */
#include "platform/core/iconv_converter.h"

#include <cerrno>
#include <utility>

namespace pf {
namespace {
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);
}  // namespace

std::optional<IconvConverter> IconvConverter::Open(const char* to, const char* from) {
  iconv_t descriptor = ::iconv_open(to, from);
  if (descriptor == kNoDescriptor) return std::nullopt;
  return IconvConverter(descriptor);
}

// The moved-from object is left holding the invalid descriptor, so its destructor closes nothing.
IconvConverter::IconvConverter(IconvConverter&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, kNoDescriptor)) {}

IconvConverter& IconvConverter::operator=(IconvConverter&& other) noexcept {
  if (this != &other) {
    if (descriptor_ != kNoDescriptor) ::iconv_close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, kNoDescriptor);
  }
  return *this;
}

IconvConverter::~IconvConverter() {
  if (descriptor_ != kNoDescriptor) ::iconv_close(descriptor_);
}

std::optional<std::string> IconvConverter::Convert(std::string_view input) {
  ::iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state
  // The first buffer is twice the input plus 16 bytes, so a 10-byte input starts with 36. On E2BIG
  // the buffer is doubled and the same round goes on where it stopped, because iconv has already
  // advanced in, in_left and the output count kept in written.
  std::string output(input.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(input.data());  // iconv's signature; it does not write the input
  std::size_t in_left = input.size();
  std::size_t written = 0;
  // The final round (in == nullptr) writes any closing shift sequence.
  for (bool flushing = false;;) {
    char* out = output.data() + written;
    std::size_t out_left = output.size() - written;
    std::size_t result = flushing ? ::iconv(descriptor_, nullptr, nullptr, &out, &out_left)
                                  : ::iconv(descriptor_, &in, &in_left, &out, &out_left);
    written = output.size() - out_left;
    if (result == static_cast<std::size_t>(-1)) {
      if (errno != E2BIG) return std::nullopt;  // EILSEQ or EINVAL: not convertible
      output.resize(output.size() * 2);
      continue;
    }
    // A positive result counts irreversible conversions, so even one of them makes the output
    // inexact and it is refused.
    if (result > 0) return std::nullopt;  // replaced by an approximation
    if (flushing) break;
    flushing = true;
  }
  output.resize(written);
  return output;
}

}  // namespace pf
