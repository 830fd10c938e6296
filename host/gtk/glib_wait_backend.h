#pragma once
// The run loop's wait step on GLib's main context, so that one wait serves both the toolkit's
// timers and descriptor watches and the GTK windows' events. Each Wait runs one iteration of the
// default main context: GTK events that arrive meanwhile are dispatched from inside it, and a
// handler of theirs may run a nested modal loop, which waits in the same way.
#include "platform/toolkit/run_loop.h"

namespace vantorel::host::gtk {

class GlibWaitBackend : public pf::WaitBackend {
 public:
  std::vector<pf::FdReady> Wait(const std::vector<pf::FdInterest>& fds, double timeout_seconds) override;

 private:
  unsigned long waits_started_ = 0;
};

// Runs one blocking iteration of the default main context; for RunLoop::SetStallHandler, so a
// loop with nothing of its own to wait for still waits for the windows' events.
bool WaitForWindowEvents(int depth);

// Makes the main run loop wait through GLib (and restores poll(2) when destroyed).
class GlibRunLoopInstallation {
 public:
  GlibRunLoopInstallation();
  ~GlibRunLoopInstallation();
  GlibRunLoopInstallation(const GlibRunLoopInstallation&) = delete;
  GlibRunLoopInstallation& operator=(const GlibRunLoopInstallation&) = delete;
};

}  // namespace vantorel::host::gtk
