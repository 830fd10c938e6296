#pragma once
// Base64 with the standard alphabet, "=" padding and no line breaks, on sized buffers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace device {

// ((length + 2) / 3) x 4 + 1: the output area Base64encode needs, its zero byte included.
std::size_t Base64encode_len(std::size_t length);

// Writes the text and a zero byte; returns the characters written including the zero byte.
// An area smaller than Base64encode_len(data.size()) gets nothing but a zero byte at its
// start (when it has room for one) and the result is 0.
std::size_t Base64encode(std::span<char> out, std::span<const std::uint8_t> data);

// ((n + 3) / 4) x 3 + 1, where n counts the leading characters of the alphabet.
std::size_t Base64decode_len(std::string_view text);

// Decodes the leading alphabet characters (the first other character, "=" or a zero byte
// among them, ends the input; a single left-over character gives nothing), writes a zero
// byte after the bytes and returns their number. An area smaller than Base64decode_len(text)
// gets nothing but a zero byte at its start (when it has room for one) and the result is 0.
std::size_t Base64decode(std::span<std::uint8_t> out, std::string_view text);

// The same, sized for the caller.
std::string Base64Encode(std::span<const std::uint8_t> data);
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace device
