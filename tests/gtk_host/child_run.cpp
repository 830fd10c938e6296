/*
 * Starts a program with fork and execve, giving it this process's environment with the requested
 * changes, and reads its standard output and error through two pipes with poll until both pipes
 * close or the time limit passes, killing it at the limit. The argument and environment pointer
 * arrays are built before fork, so the child only redirects descriptors and execs. exit_status is
 * set only when waitpid reports a normal exit; otherwise it stays at -1.
 */
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace gtk_test {
namespace {

// Keeps each inherited NAME=VALUE entry whose name is not among the changes, then appends the
// changes. An empty value drops the name without adding it back, so {"DISPLAY": ""} removes
// DISPLAY from the child's environment.
std::vector<std::string> ChildEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    if (!changes.count(text.substr(0, text.find('=')))) result.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) result.push_back(name + "=" + value);
  }
  return result;
}

// Builds the nullptr-ended char* array that execve takes. The pointers point into texts, so texts
// must outlive the array and must not grow or shrink while it is in use.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

ChildResult RunChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                     std::chrono::seconds limit) {
  ChildResult result;
  int out_pipe[2];
  int err_pipe[2];
  // Both pipes are close-on-exec. dup2 in the child clears that flag on descriptors 1 and 2 only,
  // so the exec'd program keeps just its standard streams.
  if (pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    close(out_pipe[0]);
    close(out_pipe[1]);
    return result;
  }
  std::vector<std::string> arguments = argv;
  std::vector<std::string> variables = ChildEnvironment(environment);
  std::vector<char*> arg_pointers = Pointers(arguments);
  std::vector<char*> env_pointers = Pointers(variables);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // execve does no PATH search, so argv[0] must be a path to the program. A failed exec ends the
    // child with status 127.
    execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    _exit(127);
  }
  // The parent closes its write ends so that a read returns end of file once the child's copies
  // are closed.
  close(out_pipe[1]);
  close(err_pipe[1]);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open_pipes = 2;
  // If fork failed, pid is -1: no reading or waiting is done, and exit_status stays -1.
  while (open_pipes > 0 && pid > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    // A poll that times out or is interrupted only rechecks the deadline.
    if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  // After the SIGKILL, waitpid still reaps the child, but WIFEXITED is false, so exit_status stays
  // -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  return result;
}

}  // namespace gtk_test
