#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/time.h>

#include "certverify/printer_connection.h"
#include "loopback_listener.h"

namespace certverify {
namespace {

using test::LoopbackListener;

TEST(ConnectToPrinter, ConnectsByAddressOrNameWithTimeOutsAndPeerID) {
  LoopbackListener listener;
  for (const char* host : {"127.0.0.1", "localhost"}) {
    SCOPED_TRACE(host);
    UniqueFd socket;
    PeerID peerID{};
    ASSERT_EQ(ConnectToPrinter(host, listener.port, &socket, &peerID), kNoErr);
    EXPECT_TRUE(socket.valid());
    const PeerID expected = {127, 0, 0, 1, 0, 0, static_cast<std::uint8_t>(listener.port >> 8),
                             static_cast<std::uint8_t>(listener.port & 0xFF)};
    EXPECT_EQ(peerID, expected);
    timeval timeout{};
    socklen_t size = sizeof timeout;
    ASSERT_EQ(getsockopt(socket.get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, &size), 0);
    EXPECT_EQ(timeout.tv_sec, kSocketTimeoutSeconds);
    ASSERT_EQ(getsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, &size), 0);
    EXPECT_EQ(timeout.tv_sec, kSocketTimeoutSeconds);
  }
}

TEST(ConnectToPrinter, FailsWithIoErrWhenNothingCanBeReached) {
  std::uint16_t closedPort = 0;
  {
    LoopbackListener gone;
    closedPort = gone.port;
  }
  struct Case {
    const char* host;
    std::uint16_t port;
  };
  // A host beginning with a digit is a dotted address, never a name to look up.
  for (const Case& target : {Case{"127.0.0.1", closedPort}, Case{"127.0.0.1", 0}, Case{"300.1.1.1", 631},
                             Case{"1printer", 631}}) {
    SCOPED_TRACE(target.host);
    UniqueFd socket;
    PeerID peerID{};
    EXPECT_EQ(ConnectToPrinter(target.host, target.port, &socket, &peerID), kIoErr);
    EXPECT_FALSE(socket.valid());
  }
}

// A host with a character that no host name or IPv4 address has is refused before any lookup,
// even when its first part is an address that answers: the pins are kept by host, and such a
// host would be checked against one address and recorded under another name.
TEST(ConnectToPrinter, RefusesHostsThatAreNeitherANameNorAnAddress) {
  LoopbackListener listener;
  for (const char* host : {"127.0.0.1 x", "127.0.0.1\tx", "127.0.0.1\n", "localhost x", "127.0.0.1#x",
                           "local%68ost", "127.0.0.1/x", "[::1]", "", "l\xC3\xB6" "calhost"}) {
    SCOPED_TRACE(host);
    UniqueFd socket;
    PeerID peerID{};
    EXPECT_EQ(ConnectToPrinter(host, listener.port, &socket, &peerID), kIoErr);
    EXPECT_FALSE(socket.valid());
  }
}

}  // namespace
}  // namespace certverify
