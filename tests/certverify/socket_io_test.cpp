/*
 * Checks SocketReadProc and SocketWriteProc on real sockets. Most cases use an AF_UNIX stream
 * pair; the reset case uses a loopback TCP connection. Each call gets a buffer and an in/out
 * length. Each case checks both the status and the length afterwards, so bytes already moved
 * before an end of stream, a time-out or a reset are checked along with the status.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <string>
#include <thread>
#include <vector>

#include "certverify/socket_io.h"
#include "certverify/unique_fd.h"
#include "loopback_listener.h"

namespace certverify {
namespace {

// A connected stream pair: ours goes to the function under test and theirs acts as the peer. Both
// ends close when their UniqueFds are destroyed.
struct SocketPair {
  UniqueFd ours, theirs;
  SocketPair() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ours.Reset(ends[0]);
    theirs.Reset(ends[1]);
  }
};

void SetTimeout(int fd, int option, long milliseconds) {
  // tv_sec stays 0, so only values below 1000 fit. For example, 50 gives tv_usec 50000, while 1000
  // would give 1000000, which is out of range for tv_usec.
  const timeval timeout{0, milliseconds * 1000};
  ASSERT_EQ(setsockopt(fd, SOL_SOCKET, option, &timeout, sizeof timeout), 0);
}

TEST(SocketReadProc, ReadsUntilTheWholeLengthHasArrived) {
  SocketPair pair;
  // The 20 ms pause between the two sends lets the first recv return only "abc". A final length of
  // 8 therefore shows the function keeps reading after a short read.
  std::thread writer([&] {
    send(pair.theirs.get(), "abc", 3, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    send(pair.theirs.get(), "defgh", 5, 0);
  });
  char buffer[8] = {};
  std::size_t length = sizeof buffer;
  EXPECT_EQ(SocketReadProc(pair.ours.get(), buffer, &length), kNoErr);
  writer.join();
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(std::string(buffer, 8), "abcdefgh");
}

TEST(SocketReadProc, TellsEndOfStreamTimeOutAndResetWithTheBytesReadSoFar) {
  {
    SocketPair pair;
    send(pair.theirs.get(), "abc", 3, 0);
    // The half-close makes the reader see end of stream after the 3 buffered bytes. That must come
    // back as a graceful close with length 3.
    shutdown(pair.theirs.get(), SHUT_WR);
    char buffer[8];
    std::size_t length = sizeof buffer;
    EXPECT_EQ(SocketReadProc(pair.ours.get(), buffer, &length), kErrSSLClosedGraceful);
    EXPECT_EQ(length, 3u);
  }
  {
    SocketPair pair;
    // Nothing is ever sent, so the 50 ms receive time-out runs out. This maps to kIoErr, while a
    // send time-out further down maps to kErrSSLWouldBlock.
    SetTimeout(pair.ours.get(), SO_RCVTIMEO, 50);
    char buffer[4];
    std::size_t length = sizeof buffer;
    EXPECT_EQ(SocketReadProc(pair.ours.get(), buffer, &length), kIoErr);
    EXPECT_EQ(length, 0u);
  }
  {
    // A peer that closes with unread data or zero linger resets the TCP connection.
    const test::LoopbackListener listener;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(listener.port);
    UniqueFd client(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(connect(client.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    UniqueFd server(accept(listener.fd.get(), nullptr, nullptr));
    // Linger on with zero seconds makes the server.Reset() two lines down abort the connection
    // instead of closing it normally.
    const linger abort{1, 0};
    setsockopt(server.get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    server.Reset();
    char buffer[4];
    std::size_t length = sizeof buffer;
    EXPECT_EQ(SocketReadProc(client.get(), buffer, &length), kErrSSLClosedAbort);
    EXPECT_EQ(length, 0u);
  }
}

TEST(SocketWriteProc, WritesEverythingOrTellsWhetherToTryAgain) {
  {
    SocketPair pair;
    std::size_t length = 5;
    EXPECT_EQ(SocketWriteProc(pair.ours.get(), "hello", &length), kNoErr);
    EXPECT_EQ(length, 5u);
  }
  {
    // Nobody reads: the send time-out runs out after part of the data.
    SocketPair pair;
    SetTimeout(pair.ours.get(), SO_SNDTIMEO, 50);
    // 16 << 20 bytes (16 MiB) is far more than the pair buffers, so the send stalls partway and
    // the 50 ms time-out ends it. The length then reports only what was accepted.
    const std::vector<char> data(16 << 20, 'x');
    std::size_t length = data.size();
    EXPECT_EQ(SocketWriteProc(pair.ours.get(), data.data(), &length), kErrSSLWouldBlock);
    EXPECT_GT(length, 0u);
    EXPECT_LT(length, data.size());
  }
  {
    // The peer is gone: an I/O error, and no SIGPIPE ending the process.
    SocketPair pair;
    // Closing the peer first makes the write hit a broken pipe.
    pair.theirs.Reset();
    std::size_t length = 5;
    EXPECT_EQ(SocketWriteProc(pair.ours.get(), "hello", &length), kIoErr);
    EXPECT_EQ(length, 0u);
  }
}

}  // namespace
}  // namespace certverify
