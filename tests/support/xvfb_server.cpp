#include "tests/support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace test_support {

XvfbServer::XvfbServer(const std::vector<std::string>& options) {
  if (!OnPath("Xvfb")) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  pf::UniqueFd read_end(ends[0]);
  pf::UniqueFd write_end(ends[1]);
  std::vector<std::string> argv = {"Xvfb", "-displayfd", "3"};
  // A server kept for a whole test process, or one whose test is killed at its time limit, would
  // otherwise outlive the test: it is told to end (SIGTERM, so that it removes its socket and
  // lock file) when the starting thread ends.
  if (OnPath("setpriv")) argv.insert(argv.begin(), {"setpriv", "--pdeathsig", "TERM"});
  argv.insert(argv.end(), options.begin(), options.end());
  server_ = std::make_unique<ChildProcess>(
      argv, ChildOptions{.output = ChildOutput::kDiscard, .inherited_fd = write_end.get()});
  write_end.Reset();  // the end of the pipe then tells that Xvfb gave up

  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{read_end.get(), POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    char c = 0;
    if (read(read_end.get(), &c, 1) != 1) return;
    if (c == '\n') {
      name_ = ":" + number;
      return;
    }
    number.push_back(c);
  }
}

}  // namespace test_support
