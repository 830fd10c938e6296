#pragma once
// A private X server for the window tests: Xvfb on a display number it picks itself, stopped
// when the object goes. name() is empty when Xvfb is not installed or did not start.
#include <sys/types.h>

#include <string>

namespace gtk_test {

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  const std::string& name() const { return name_; }  // ":N"

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace gtk_test
