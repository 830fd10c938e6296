#pragma once
// A private X server for window tests: Xvfb on a display number it picks itself (-displayfd),
// stopped when the object goes, and also when the thread that started it ends without stopping it
// (a test process that exits, crashes or is killed). name() is empty when Xvfb is not installed
// or did not start.
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace test_support {

class XvfbServer {
 public:
  // `options` follow "-displayfd 3".
  explicit XvfbServer(const std::vector<std::string>& options = {"-screen", "0", "1280x1024x24", "-nolisten", "tcp"});

  const std::string& name() const { return name_; }  // ":N"
  pid_t pid() const { return server_ ? server_->pid() : -1; }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace test_support
