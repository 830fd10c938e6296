#pragma once
// Runs a program to its end with extra environment variables, collecting what it writes; a run
// that outlives its limit is killed.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace gtk_test {

struct ChildResult {
  int exit_status = -1;  // -1 when it did not exit normally (killed, crashed)
  std::string out;
  std::string err;
};

// `environment` adds or replaces variables; an empty value removes the variable.
ChildResult RunChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment,
                     std::chrono::seconds limit = std::chrono::seconds(60));

// True when `program` is found on PATH.
bool OnPath(const std::string& program);

}  // namespace gtk_test
