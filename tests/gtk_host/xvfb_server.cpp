/*
 * Starts Xvfb in a forked child and learns the display number it picks through a pipe whose write
 * end the child moves to descriptor 3, named by -displayfd 3. The parent reads one character at a
 * time until a newline and turns the digits into ":N". name_ stays empty if Xvfb is not on PATH,
 * pipe2 or fork fails, the read fails, or no newline comes within ten seconds. The destructor
 * sends SIGTERM and reaps the child.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "child_run.h"

namespace gtk_test {
namespace {

constexpr int kDisplayFd = 3;  // where Xvfb writes the display number it chose
constexpr auto kStartLimit = std::chrono::seconds(10);

}  // namespace

XvfbServer::XvfbServer() {
  if (!OnPath("Xvfb")) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(ends[1], kDisplayFd);  // without O_CLOEXEC: Xvfb keeps it
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(null_fd, 1);
    dup2(null_fd, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  close(ends[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{ends[0], POLLIN, 0};
    // Polls in 100 ms turns so the deadline is checked again, and a turn with nothing to read just
    // goes round.
    if (poll(&waiting, 1, 100) <= 0) continue;
    char c = 0;
    if (read(ends[0], &c, 1) != 1) break;
    if (c == '\n') {
      name_ = ":" + number;
      break;
    }
    number.push_back(c);
  }
  close(ends[0]);
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace gtk_test
