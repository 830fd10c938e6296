/*
 * Starts a program with posix_spawnp and wires its standard descriptors to /dev/null or to
 * close-on-exec pipes through SpawnActions, passing the test's environment with the requested
 * changes. ReadLine and Wait share pending_output_: ReadLine keeps whatever it read past its line,
 * and Wait begins its output with that remainder. Wait polls up to three pipes, feeds the input
 * without blocking under a SigpipeGuard and collects the output. At the deadline it kills the
 * child, drains for one more second, then reaps it. Wait sets pid_ to -1, which makes the
 * destructor and any second Wait do nothing.
 */
#include "tests/support/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

// The current process environment, which ChangedEnvironment copies.
extern char** environ;

namespace test_support {
namespace {

using Clock = std::chrono::steady_clock;

// How long a killed child's output is still read (a grandchild may hold the pipes open).
constexpr auto kDrainAfterKill = std::chrono::seconds(1);

// Owns one posix_spawn_file_actions_t. It cannot be copied, since two owners would destroy the
// same actions twice.
class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  void Open(int fd, const char* path, int flags) {
    Check(posix_spawn_file_actions_addopen(&actions_, fd, path, flags, 0));
  }
  // The copy loses close-on-exec, so the child keeps it.
  void Copy(int from, int to) { Check(posix_spawn_file_actions_adddup2(&actions_, from, to)); }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  // posix_spawn functions return an error number instead of setting errno, hence strerror(failed).
  static void Check(int failed) {
    if (failed != 0) throw std::runtime_error(std::string("posix_spawn file action: ") + std::strerror(failed));
  }
  posix_spawn_file_actions_t actions_;
};

// Both ends close on exec; the child gets its end through SpawnActions::Copy.
void MakePipe(pf::UniqueFd* read_end, pf::UniqueFd* write_end) {
  int ends[2];
  // O_CLOEXEC is set atomically by pipe2, so an end reaches a child only through an explicit
  // adddup2 copy.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  read_end->Reset(ends[0]);
  write_end->Reset(ends[1]);
}

std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Every inherited entry named in `changes` is dropped, whether it is set or removed. An entry
    // without '=' is matched on its whole text, since find returns npos.
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    // A nullopt value therefore only removes, and the map's unique keys keep each name from
    // appearing twice.
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers point into `texts`, which must outlive them and stay unchanged; the trailing
// nullptr is the terminator that posix_spawn needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// While it lives, a write to a pipe whose reader has gone fails with EPIPE instead of raising
// SIGPIPE, which would end the test program; a SIGPIPE raised meanwhile is taken back.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // Records whether SIGPIPE was already pending, so the destructor never consumes a signal that
    // was raised before the guard existed.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    // The block applies to the calling thread only.
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  ~SigpipeGuard() {
    if (!was_pending_) {
      const timespec now{};
      // A zero timeout makes sigtimedwait poll: it takes each pending SIGPIPE and returns -1 as
      // soon as none is left.
      while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    // The mask is restored only after the pending SIGPIPE has been taken, so unblocking cannot
    // deliver it.
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
  bool was_pending_ = false;
};

// Reads what is ready into `sink`; closes `fd` at its end or on an error.
void ReadReady(pf::UniqueFd& fd, std::string& sink) {
  char buffer[4096];
  // One read of at most 4096 bytes per ready event; the poll loops call again for the rest.
  const ssize_t got = read(fd.get(), buffer, sizeof buffer);
  if (got > 0) {
    sink.append(buffer, static_cast<std::size_t>(got));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    fd.Reset();
  }
}

int MillisecondsUntil(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  // Clamped to at least 1 ms, because 0 would make poll return at once and a negative value would
  // block forever. The 1000 s ceiling keeps the count inside an int.
  return static_cast<int>(std::clamp<long long>(left, 1, 1000 * 1000));
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, ChildOptions options)
    : input_(std::move(options.input)) {
  if (argv.empty()) throw std::runtime_error("no program to run");
  SpawnActions actions;
  // The child's ends held here close when the constructor returns, so the parent sees end of file
  // once the child closes its copies.
  pf::UniqueFd child_input, child_output, child_error, passed;
  if (input_.empty()) {
    // With no input the child reads end of file at once.
    actions.Open(STDIN_FILENO, "/dev/null", O_RDONLY);
  } else {
    MakePipe(&child_input, &standard_input_);
    // Non-blocking, so a write in Wait cannot stall on a full pipe.
    fcntl(standard_input_.get(), F_SETFL, O_NONBLOCK);
    actions.Copy(child_input.get(), STDIN_FILENO);
  }
  if (options.output == ChildOutput::kDiscard) {
    actions.Open(STDOUT_FILENO, "/dev/null", O_WRONLY);
    actions.Open(STDERR_FILENO, "/dev/null", O_WRONLY);
  } else {
    MakePipe(&standard_output_, &child_output);
    actions.Copy(child_output.get(), STDOUT_FILENO);
    if (options.output == ChildOutput::kErrorIntoOutput) {
      // Both descriptors share one pipe, giving 2>&1 ordering; standard_error_ stays invalid, so
      // result.err stays empty.
      actions.Copy(child_output.get(), STDERR_FILENO);
    } else {
      MakePipe(&standard_error_, &child_error);
      actions.Copy(child_error.get(), STDERR_FILENO);
    }
  }
  if (options.inherited_fd >= 0) {
    // Copied above the standard descriptors first: a copy onto itself would keep close-on-exec.
    passed.Reset(fcntl(options.inherited_fd, F_DUPFD_CLOEXEC, 10));
    if (!passed.valid()) throw std::runtime_error(std::string("inherited descriptor: ") + std::strerror(errno));
    actions.Copy(passed.get(), 3);
  }

  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = ChangedEnvironment(options.environment);
  const std::vector<char*> argument_pointers = Pointers(arguments);
  const std::vector<char*> variable_pointers = Pointers(variables);
  const int failed = posix_spawnp(&pid_, argv.front().c_str(), actions.get(), nullptr, argument_pointers.data(),
                                  variable_pointers.data());
  if (failed != 0) {
    // pid_ is reset after a failed spawn, so the destructor does not signal whatever pid_ held.
    pid_ = -1;
    throw std::runtime_error("cannot start " + argv.front() + ": " + std::strerror(failed));
  }
}

ChildProcess::~ChildProcess() {
  // The check covers both a failed start and a child already reaped by Wait.
  if (pid_ <= 0) return;
  // Asked first, so that a server like Xvfb removes its socket; forced when it does not go.
  kill(pid_, SIGTERM);
  // 40 checks 50 ms apart give the 2 s grace before SIGKILL.
  for (int waited = 0; waited < 40; ++waited) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  // The blocking waitpid reaps the killed child, so it does not linger as a zombie.
  waitpid(pid_, nullptr, 0);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // Buffered lines are returned before any poll, so several lines from one read come out one per
    // call without waiting.
    const std::size_t end = pending_output_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_output_.substr(0, end);
      pending_output_.erase(0, end + 1);
      return line;
    }
    // A partial line stays in pending_output_ and reaches Wait.
    if (!standard_output_.valid() || Clock::now() >= deadline) return std::nullopt;
    pollfd waiting{standard_output_.get(), POLLIN, 0};
    const int ready = poll(&waiting, 1, MillisecondsUntil(deadline));
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready > 0) ReadReady(standard_output_, pending_output_);
  }
}

ChildResult ChildProcess::Wait(std::chrono::milliseconds limit) {
  ChildResult result;
  if (pid_ <= 0) return result;  // already waited for
  // Wait's output starts with whatever ReadLine read beyond its last line.
  result.out = std::exchange(pending_output_, {});
  const auto deadline = Clock::now() + limit;
  bool killed = false;
  auto kill_child = [&] {
    kill(pid_, SIGKILL);
    killed = true;
  };
  // After a kill, output is still read for kDrainAfterKill past the original deadline.
  const auto drain_end = [&] { return deadline + kDrainAfterKill; };

  while (standard_input_.valid() || standard_output_.valid() || standard_error_.valid()) {
    if (!killed && Clock::now() >= deadline) {
      kill_child();
      // Closing the input at the deadline stops feeding a child that is being killed.
      standard_input_.Reset();
    }
    if (killed && Clock::now() >= drain_end()) break;
    // poll ignores entries whose fd is -1, so closed pipes keep their fixed slots 0 to 2.
    pollfd fds[3] = {{standard_input_.valid() ? standard_input_.get() : -1, POLLOUT, 0},
                     {standard_output_.valid() ? standard_output_.get() : -1, POLLIN, 0},
                     {standard_error_.valid() ? standard_error_.get() : -1, POLLIN, 0}};
    const int ready = poll(fds, 3, MillisecondsUntil(killed ? drain_end() : deadline));
    if (ready < 0 && errno != EINTR) break;
    // A timeout or EINTR goes back to the deadline check.
    if (ready <= 0) continue;
    // revents also reports POLLERR and POLLHUP. The write then fails with EPIPE, which the guard
    // keeps from raising SIGPIPE, and the input pipe is closed.
    if (fds[0].revents != 0) {
      const SigpipeGuard guard;
      const ssize_t wrote = write(standard_input_.get(), input_.data() + written_, input_.size() - written_);
      if (wrote > 0) written_ += static_cast<std::size_t>(wrote);
      // Closing the pipe after the last byte gives the child end of file.
      if (written_ == input_.size() || (wrote < 0 && errno != EAGAIN && errno != EINTR)) standard_input_.Reset();
    }
    if (fds[1].revents != 0) ReadReady(standard_output_, result.out);
    if (fds[2].revents != 0) ReadReady(standard_error_, result.err);
  }
  standard_input_.Reset();
  standard_output_.Reset();
  standard_error_.Reset();

  // The child may close its output and still run: it gets until the limit to end.
  int status = 0;
  for (;;) {
    // WNOHANG lets the loop watch the deadline while the child still runs; after a kill the wait
    // blocks.
    const pid_t got = waitpid(pid_, &status, killed ? 0 : WNOHANG);
    if (got == pid_) break;
    if (got < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (!killed && Clock::now() >= deadline) kill_child();
    if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  // exited requires that no kill was sent, even when the status shows a normal exit.
  result.exited = !killed && status != -1 && WIFEXITED(status);
  result.exit_status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options,
                     std::chrono::milliseconds limit) {
  // The child's destructor does nothing here, because Wait has already set pid_ to -1.
  ChildProcess child(argv, options);
  return child.Wait(limit);
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // An unset PATH is read as empty, so no program is found.
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // access with X_OK tests execute permission for the real user and group IDs.
    if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline strips each "\n" and yields no trailing empty line, so "a\nb" and "a\nb\n" both give
  // two lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace test_support
