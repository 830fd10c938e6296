#pragma once
// A listening TCP socket on 127.0.0.1 with an ephemeral port.
#include <cstdint>

#include "certverify/unique_fd.h"

namespace certverify::test {

struct LoopbackListener {
  LoopbackListener();  // throws when the socket cannot be made
  UniqueFd fd;
  std::uint16_t port = 0;
};

}  // namespace certverify::test
