#pragma once
// One glibc iconv conversion descriptor, closed when the converter goes away.
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace pf {

class IconvConverter {
 public:
  // nullopt when iconv does not know one of the two encoding names.
  static std::optional<IconvConverter> Open(const char* to, const char* from);

  IconvConverter(IconvConverter&& other) noexcept;
  IconvConverter& operator=(IconvConverter&& other) noexcept;
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  ~IconvConverter();

  // Exact conversion: nullopt for an invalid or truncated input sequence, a character the
  // target cannot hold, or a mapping iconv reports as not reversible.
  std::optional<std::string> Convert(std::string_view input);

 private:
  explicit IconvConverter(iconv_t descriptor) : descriptor_(descriptor) {}
  iconv_t descriptor_;
};

}  // namespace pf
