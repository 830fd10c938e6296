#pragma once
// Hexadecimal text of byte strings, as the device reads it: two digits per byte, the high
// four bits first, digits 0-9 and upper-case A-F.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace device {

// 2 x bytes.size() upper-case digits ("abc" -> "616263"); no bytes give the empty text.
std::string myitoa(std::span<const std::uint8_t> bytes);
std::string myitoa(std::string_view bytes);

// Reads digit pairs while twice the byte index is below digit_count, the first digit of a
// pair giving the high four bits, so an odd count reads one pair more than count / 2.
// ("ABCD", 3) -> AB CD. The input is not checked, but nothing is read past the text: the
// count is cut to the text's length, a pair's second digit missing at the end of the text
// reads as 0 ("ABC", 3 -> AB C0), and any character other than 0-9, A-F (or a-f) reads
// as 0. The result may hold zero bytes.
std::string myatoi(std::string_view hex, std::size_t digit_count);

// Strict decoding for text that comes from outside (settings, configuration): the whole
// text, an even number of digits 0-9, A-F or a-f; nullopt for anything else.
std::optional<std::string> ParseHex(std::string_view hex);

}  // namespace device
