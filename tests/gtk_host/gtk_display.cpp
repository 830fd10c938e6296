#include "gtk_display.h"

#include <gtk/gtk.h>
#include <stdlib.h>

#include "tests/support/xvfb_server.h"

namespace gtk_test {

bool OpenTestDisplay() {
  static test_support::XvfbServer* server = nullptr;
  static bool open = false;
  if (server) return open;
  server = new test_support::XvfbServer();  // kept for the whole run, as GTK's connection is
  if (server->name().empty()) return false;
  setenv("DISPLAY", server->name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus in a test
  setenv("GSETTINGS_BACKEND", "memory", 1);
  open = gtk_init_check(nullptr, nullptr) != FALSE;
  return open;
}

}  // namespace gtk_test
