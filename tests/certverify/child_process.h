#pragma once
// Runs a program (certverify, Xvfb, xdotool, import) as a child of the test with a changed
// environment, collecting its standard output and standard error.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "certverify/unique_fd.h"

namespace certverify::test {

// Variables to set (a value) or to remove (nullopt); the rest of the environment is inherited.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

struct ProgramResult {
  bool exited = false;  // false: killed by a signal or by the time limit
  int exitStatus = -1;
  std::string standardOutput;
  std::string standardError;
};

class ChildProcess {
 public:
  // argv[0] is looked up in PATH when it has no "/". inheritedFd, when not -1, becomes the
  // child's descriptor 3. Throws when the program cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const EnvironmentChanges& environment = {},
               int inheritedFd = -1);
  ~ChildProcess();  // ends the child if it still runs (SIGTERM, then SIGKILL)
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits for the end (killing the child when the time limit passes) and collects its output.
  ProgramResult Wait(std::chrono::milliseconds limit = std::chrono::seconds(30));

 private:
  pid_t pid_ = -1;
  UniqueFd standardOutput_;
  UniqueFd standardError_;
};

ProgramResult RunProgram(const std::vector<std::string>& argv, const EnvironmentChanges& environment = {},
                         std::chrono::milliseconds limit = std::chrono::seconds(30));

// Whether a program is found in PATH.
bool ProgramAvailable(const std::string& name);

// Splits text into lines (without their "\n").
std::vector<std::string> Lines(const std::string& text);

}  // namespace certverify::test
