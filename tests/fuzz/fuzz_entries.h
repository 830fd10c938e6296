#pragma once
// Fuzz entry points with the libFuzzer signature. Each checks its routine's promises and
// aborts when one is broken; the sanitizers catch any read or write outside a buffer.
#include <cstddef>
#include <cstdint>

namespace fuzz {

int Base64decodeEntry(const std::uint8_t* data, std::size_t size);
// The first input byte is the digit count, the rest the hex text.
int MyatoiEntry(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
