/*
 * Implements the run loop's wait on GLib's default main context. Each Wait attaches one GLib
 * descriptor source per watched descriptor, plus a timeout source when asked, runs a single
 * main-context iteration, then destroys the sources and reports what their callbacks recorded. A
 * counter of started waits lets a wait notice that a nested wait ran inside its iteration, and
 * then drop its own results. The installation object puts this backend and a stall handler into
 * the main run loop, and takes both out again when destroyed.
 */
#include "host/gtk/glib_wait_backend.h"

#include <glib-unix.h>
#include <glib.h>

#include <cmath>
#include <limits>
#include <memory>

namespace vantorel::host::gtk {
namespace {

// Readiness of one watched descriptor, built up by OnFdReady during one iteration and reported
// under fd afterwards.
struct FdWatch {
  int fd = -1;
  unsigned ready = 0;
};

gboolean OnFdReady(gint, GIOCondition condition, gpointer data) {
  auto* watch = static_cast<FdWatch*>(data);
  if (condition & G_IO_IN) watch->ready |= pf::kFdReadable;
  if (condition & G_IO_OUT) watch->ready |= pf::kFdWritable;
  if (condition & (G_IO_ERR | G_IO_HUP | G_IO_NVAL)) watch->ready |= pf::kFdError;
  // Returning continue leaves the source's removal to Wait's SourcePtr, which destroys every
  // source after the iteration.
  return G_SOURCE_CONTINUE;
}

gboolean OnTimeout(gpointer) { return G_SOURCE_CONTINUE; }

struct SourceDeleter {
  void operator()(GSource* source) const {
    g_source_destroy(source);
    g_source_unref(source);
  }
};
using SourcePtr = std::unique_ptr<GSource, SourceDeleter>;

// Rounds up so the wake-up never comes before the timeout: 0.0015 s gives ceil(1.5) = 2 ms. Very
// long timeouts clamp to the largest guint.
guint TimeoutMilliseconds(double seconds) {
  const double ms = std::ceil(seconds * 1000.0);
  return static_cast<guint>(std::min(ms, static_cast<double>(std::numeric_limits<guint>::max())));
}

}  // namespace

std::vector<pf::FdReady> GlibWaitBackend::Wait(const std::vector<pf::FdInterest>& fds, double timeout_seconds) {
  const unsigned long this_wait = ++waits_started_;
  std::vector<FdWatch> watches(fds.size());
  std::vector<SourcePtr> sources;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    // Errors and hang-ups are watched whatever was asked, so a broken descriptor still ends the
    // wait.
    unsigned condition = G_IO_ERR | G_IO_HUP | G_IO_NVAL;
    if (fds[i].events & pf::kFdReadable) condition |= G_IO_IN;
    if (fds[i].events & pf::kFdWritable) condition |= G_IO_OUT;
    watches[i].fd = fds[i].fd;
    SourcePtr source(g_unix_fd_source_new(fds[i].fd, static_cast<GIOCondition>(condition)));
    g_source_set_callback(source.get(), reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(OnFdReady)),
                          &watches[i], nullptr);
    g_source_attach(source.get(), nullptr);
    sources.push_back(std::move(source));
  }
  if (timeout_seconds > 0) {
    // Only wakes the iteration up; the run loop fires its own timers.
    SourcePtr timeout(g_timeout_source_new(TimeoutMilliseconds(timeout_seconds)));
    g_source_set_callback(timeout.get(), OnTimeout, nullptr, nullptr);
    g_source_attach(timeout.get(), nullptr);
    sources.push_back(std::move(timeout));
  }
  // A zero timeout polls without blocking. A negative one attaches no timeout source yet still
  // blocks, so only a descriptor or some other GLib event ends it.
  g_main_context_iteration(nullptr, timeout_seconds != 0);
  // The sources are destroyed before watches is read, so no callback writes into it afterwards.
  sources.clear();

  std::vector<pf::FdReady> ready;
  // A nested loop that ran inside this iteration (a modal dialog opened by a window event) has
  // served the descriptors itself; what this wait saw of them is stale by now.
  if (waits_started_ != this_wait) return ready;
  for (const FdWatch& watch : watches) {
    if (watch.ready) ready.push_back({watch.fd, watch.ready});
  }
  return ready;
}

bool WaitForWindowEvents(int) {
  g_main_context_iteration(nullptr, TRUE);
  return true;
}

GlibRunLoopInstallation::GlibRunLoopInstallation() {
  pf::RunLoop::Main().SetBackend(std::make_unique<GlibWaitBackend>());
  pf::RunLoop::Main().SetStallHandler(WaitForWindowEvents);
}

GlibRunLoopInstallation::~GlibRunLoopInstallation() {
  pf::RunLoop::Main().SetStallHandler(nullptr);
  pf::RunLoop::Main().SetBackend(nullptr);
}

}  // namespace vantorel::host::gtk
