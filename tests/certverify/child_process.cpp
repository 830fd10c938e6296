/*
 * Starts a program with posix_spawnp, with standard input from /dev/null and standard output and
 * standard error on pipes. Its environment is the current one with the given variables replaced or
 * removed. Wait reads both pipes with poll until both reach end of file, sends SIGKILL once the
 * time limit passes, then reaps the child and sets pid_ to -1. The destructor ends and reaps a
 * child that was never waited for, first with SIGTERM and then with SIGKILL. RunProgram combines
 * both steps, ProgramAvailable searches PATH, and Lines splits output.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace certverify::test {
namespace {

// Drops each inherited entry whose name is a key in changes, then appends the keys that have
// values. For example, {"LANG": "C", "DISPLAY": nullopt} replaces LANG and removes DISPLAY. An
// entry with no "=" is compared by its whole text.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!changes.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) entries.push_back(name + "=" + *value);
  }
  return entries;
}

// The pointers point into the strings' buffers, so texts must outlive them and must not be
// changed. The trailing nullptr ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

UniqueFd MakePipe(UniqueFd* writeEnd) {
  int ends[2];
  // O_CLOEXEC keeps both ends out of the child; only the copies that dup2 makes on descriptors 1
  // and 2 survive the spawn.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  writeEnd->Reset(ends[1]);
  return UniqueFd(ends[0]);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                           int inheritedFd) {
  // These write ends close when the constructor returns. The parent then holds only the read ends
  // and sees end of file once the child's copies close.
  UniqueFd outWrite, errWrite;
  standardOutput_ = MakePipe(&outWrite);
  standardError_ = MakePipe(&errWrite);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);
  if (inheritedFd >= 0) posix_spawn_file_actions_adddup2(&actions, inheritedFd, 3);

  // Copied because Pointers needs mutable strings.
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = ChangedEnvironment(environment);
  const std::vector<char*> argumentPointers = Pointers(arguments);
  const std::vector<char*> variablePointers = Pointers(variables);
  const int failed =
      posix_spawnp(&pid_, argv.at(0).c_str(), &actions, nullptr, argumentPointers.data(), variablePointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number instead of setting errno.
  if (failed != 0) throw std::runtime_error("cannot start " + argv.at(0) + ": " + std::strerror(failed));
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  // Asked first, so that a server like Xvfb removes its socket; forced when it does not go.
  kill(pid_, SIGTERM);
  // Up to 40 checks 50 ms apart, so about two seconds, before the child is forced.
  for (int waited = 0; waited < 40; ++waited) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    usleep(50 * 1000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

ProgramResult ChildProcess::Wait(std::chrono::milliseconds limit) {
  ProgramResult result;
  if (pid_ <= 0) return result;  // already waited for
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool outOpen = true, errOpen = true, killed = false;
  while (outOpen || errOpen) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The kill is sent once. After it, reading continues so that output already written is
    // collected, with one-second polls.
    if (left.count() <= 0 && !killed) {
      kill(pid_, SIGKILL);
      killed = true;
    }
    // poll ignores negative descriptors, so a pipe already at end of file is skipped.
    pollfd fds[2] = {{outOpen ? standardOutput_.get() : -1, POLLIN, 0}, {errOpen ? standardError_.get() : -1, POLLIN, 0}};
    // The timeout is at least 1 ms. When a poll times out before the kill, the loop recomputes the
    // time left and kills. After the kill, a poll that times out or fails ends the loop.
    if (poll(fds, 2, killed ? 1000 : static_cast<int>(std::max<long>(left.count(), 1))) <= 0) {
      if (killed) break;
      continue;
    }
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      // A hang-up without data still sets revents; read then returns 0, and an error returns -1,
      // and either marks that pipe closed.
      if (fds[i].revents == 0) continue;
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      std::string& text = i == 0 ? result.standardOutput : result.standardError;
      if (got > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
      } else {
        (i == 0 ? outOpen : errOpen) = false;
      }
    }
  }
  // If the output ends only after the deadline, the child is still treated as timed out.
  if (!killed && std::chrono::steady_clock::now() > deadline) {
    kill(pid_, SIGKILL);
    killed = true;
  }
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // exited is false whenever the child was killed, even if it had already ended normally;
  // exitStatus still reflects how it ended.
  result.exited = !killed && WIFEXITED(status);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

ProgramResult RunProgram(const std::vector<std::string>& argv, const EnvironmentChanges& environment,
                         std::chrono::milliseconds limit) {
  ChildProcess child(argv, environment);
  return child.Wait(limit);
}

bool ProgramAvailable(const std::string& name) {
  const char* path = std::getenv("PATH");
  // Without PATH a fixed default is searched. Empty PATH entries are skipped rather than taken as
  // the current directory.
  std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    if (!directory.empty() && access((std::filesystem::path(directory) / name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops each "\n", and a trailing newline adds no empty line; for example "a\nb\n" gives
  // {"a", "b"}.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace certverify::test
