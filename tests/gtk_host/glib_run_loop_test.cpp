// The main run loop waiting through GLib's main context: its timers and descriptor watches keep
// firing, GLib's own sources (the windows' events) are dispatched while it waits, and a loop run
// from inside such a source (a modal dialog opened by a click) serves everything itself.
#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "host/gtk/glib_wait_backend.h"
#include "platform/toolkit/run_loop.h"
#include "platform/toolkit/windows.h"

namespace gtk_test {
namespace {

using vantorel::host::gtk::GlibRunLoopInstallation;

constexpr double kLimit = 5.0;  // seconds; only reached when something is broken

class GlibRunLoopTest : public testing::Test {
 protected:
  GlibRunLoopTest() {
    EXPECT_EQ(pipe2(ends_, O_CLOEXEC | O_NONBLOCK), 0);
  }
  ~GlibRunLoopTest() override {
    close(ends_[0]);
    close(ends_[1]);
    pf::ResetToolkit();
  }
  pf::RunLoop& loop() { return pf::RunLoop::Main(); }

  int ends_[2] = {-1, -1};
  GlibRunLoopInstallation glib_;
};

TEST_F(GlibRunLoopTest, TimersAndDescriptorWatchesFire) {
  int reads = 0;
  loop().WatchFd(ends_[0], pf::kFdReadable, [&](int fd, unsigned) {
    char c;
    while (read(fd, &c, 1) == 1) ++reads;
  });
  loop().AddTimer(0.01, 0, [&] { ASSERT_EQ(write(ends_[1], "ab", 2), 2); });
  EXPECT_EQ(loop().Run([&] { return reads == 2; }, kLimit), pf::RunLoop::RunResult::kStopped);
}

TEST_F(GlibRunLoopTest, GlibSourcesAreDispatchedWhileTheLoopHasNothingOfItsOwn) {
  bool window_event = false;
  g_timeout_add(
      10, +[](gpointer flag) {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
      },
      &window_event);
  // No timer, no watch: without the GLib wait this run would stall at once.
  EXPECT_EQ(loop().Run([&] { return window_event; }), pf::RunLoop::RunResult::kStopped);
}

struct NestedRun {
  pf::RunLoop* loop;
  bool timer_fired = false;
  pf::RunLoop::RunResult result = pf::RunLoop::RunResult::kStalled;
  bool done = false;
};

TEST_F(GlibRunLoopTest, LoopRunFromAGlibSourceKeepsTheTimersGoing) {
  NestedRun nested{&loop()};
  loop().AddTimer(0.02, 0, [&] { nested.timer_fired = true; });
  // As a click that opens a modal dialog: the nested loop runs inside GLib's dispatch.
  g_idle_add(
      +[](gpointer data) {
        auto* n = static_cast<NestedRun*>(data);
        n->result = n->loop->Run([n] { return n->timer_fired; }, kLimit);
        n->done = true;
        return G_SOURCE_REMOVE;
      },
      &nested);
  loop().Run([&] { return nested.done; }, kLimit);
  EXPECT_TRUE(nested.timer_fired);
  EXPECT_EQ(nested.result, pf::RunLoop::RunResult::kStopped);
}

struct DrainingRun {
  pf::RunLoop* loop;
  int* callbacks;
  bool done = false;
};

TEST_F(GlibRunLoopTest, ReadinessSeenBeforeANestedLoopIsNotDeliveredTwice) {
  int callbacks = 0;
  loop().WatchFd(ends_[0], pf::kFdReadable, [&](int fd, unsigned) {
    ++callbacks;
    char c;
    EXPECT_EQ(read(fd, &c, 1), 1) << "called for data the nested loop already took";
  });
  ASSERT_EQ(write(ends_[1], "x", 1), 1);
  DrainingRun nested{&loop(), &callbacks};
  // Ready in the same iteration as the descriptor: the nested loop takes the byte.
  g_timeout_add(
      0,
      +[](gpointer data) {
        auto* n = static_cast<DrainingRun*>(data);
        n->loop->Run([n] { return *n->callbacks == 1; }, kLimit);
        n->done = true;
        return G_SOURCE_REMOVE;
      },
      &nested);
  loop().Run([&] { return nested.done; }, kLimit);
  loop().Run([] { return false; }, 0.05);
  EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace gtk_test
