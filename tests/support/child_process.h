#pragma once
// Runs a program (print-dialog, certverify, mfp-device, Xvfb, the X tools, the CUPS tools) as a
// child of the test from an argument vector, never through a shell: argv[0] is looked up in PATH
// when it has no "/". Standard input is the given text, standard output and standard error are
// collected (or joined, or thrown away), the environment is the test's with some changes, and a
// child that outlives its time limit is killed.
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/unique_fd.h"

namespace test_support {

// Variables to set (a value) or to remove (nullopt); the rest of the environment is inherited.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

enum class ChildOutput {
  kSeparate,         // standard output and standard error each collected
  kErrorIntoOutput,  // standard error joins standard output, in the order written (2>&1)
  kDiscard,          // both go to /dev/null (a server nobody reads from)
};

struct ChildOptions {
  std::string input = {};  // standard input; empty: /dev/null
  EnvironmentChanges environment = {};
  ChildOutput output = ChildOutput::kSeparate;
  int inherited_fd = -1;  // when not -1, the child gets a copy of it as descriptor 3
};

struct ChildResult {
  bool exited = false;   // false: killed by a signal or by the time limit
  int exit_status = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;  // empty with kErrorIntoOutput
};

constexpr std::chrono::milliseconds kDefaultChildLimit = std::chrono::seconds(60);

// A started child. The input is fed while Wait runs.
class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  explicit ChildProcess(const std::vector<std::string>& argv, ChildOptions options = {});
  ~ChildProcess();  // ends the child if it still runs: SIGTERM, then SIGKILL after 2 s
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The next line of standard output, without its "\n"; nullopt when no whole line came within
  // the limit. What follows the line is kept for Wait.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
  // Feeds the input and collects the output until the child closes both; the child is killed
  // when the limit passes first. A second call returns an empty result.
  ChildResult Wait(std::chrono::milliseconds limit = kDefaultChildLimit);

 private:
  pid_t pid_ = -1;
  std::string input_;
  std::size_t written_ = 0;
  pf::UniqueFd standard_input_;
  pf::UniqueFd standard_output_;
  pf::UniqueFd standard_error_;
  std::string pending_output_;  // read by ReadLine past its line
};

// Starts the program, waits for its end and returns what it wrote.
ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options = {},
                     std::chrono::milliseconds limit = kDefaultChildLimit);

// True when `program` is an executable in one of PATH's folders.
bool OnPath(const std::string& program);

// Splits text into lines (without their "\n").
std::vector<std::string> Lines(const std::string& text);

}  // namespace test_support
