#include "stalling_device.h"

#include <poll.h>
#include <sys/socket.h>

namespace certverify::test {

StallingDevice::StallingDevice(bool trickle) {
  thread_ = std::thread([this, trickle] {
    // Waits for the client without blocking the end of the test when none comes.
    pollfd incoming{listener_.fd.get(), POLLIN, 0};
    while (!stop_ && poll(&incoming, 1, 100) == 0) {
    }
    if (stop_) return;
    UniqueFd peer(accept(listener_.fd.get(), nullptr, nullptr));
    if (!peer.valid()) return;
    char hello[4096];
    recv(peer.get(), hello, sizeof hello, 0);
    if (trickle) send(peer.get(), "\x16\x03\x03\x40\x00", 5, MSG_NOSIGNAL);
    while (!stop_) {
      pollfd closed{peer.get(), POLLIN, 0};
      if (poll(&closed, 1, 100) > 0) {
        char scrap[256];
        if (recv(peer.get(), scrap, sizeof scrap, 0) <= 0) return;  // the client gave up
      }
      if (trickle) send(peer.get(), "\x02", 1, MSG_NOSIGNAL);
    }
  });
}

StallingDevice::~StallingDevice() {
  stop_ = true;
  thread_.join();
}

}  // namespace certverify::test
