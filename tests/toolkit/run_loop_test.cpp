// The run loop: timers under a manual clock, descriptor watches, posted tasks, stalls.
#include <gtest/gtest.h>
#include <unistd.h>

#include "toolkit_fixture.h"

namespace pf::test {
namespace {

class RunLoopTest : public ToolkitTest {
 protected:
  // The manual clock starts at 1000 s, not zero, and is handed to the loop. Timers then fire as
  // the loop moves this clock forward, and no real time passes.
  void SetUp() override {
    ToolkitTest::SetUp();
    clock = std::make_shared<ManualClock>(1000.0);
    loop.SetClock(clock);
  }
  // Seconds since the clock's start value, so expected fire times read from zero.
  double Elapsed() const { return clock->Now() - 1000.0; }
  RunLoop loop;
  std::shared_ptr<ManualClock> clock;
};

TEST_F(RunLoopTest, OneShotTimerFiresOnceAndStaysInstalledUntilRemoved) {
  std::vector<double> fired;
  // A repeat interval of 0 makes the timer one-shot. It fires once at 20 s.
  const TimerId id = loop.AddTimer(20.0, 0, [&] { fired.push_back(Elapsed()); });
  // With no stop predicate, the run ends only when the 60 s limit passes. That is why the clock
  // ends at exactly 60 after the timer fired at 20.
  EXPECT_EQ(loop.Run(nullptr, 60.0), RunLoop::RunResult::kTimedOut);
  EXPECT_EQ(fired, (std::vector<double>{20.0}));
  EXPECT_TRUE(loop.HasTimer(id));
  EXPECT_DOUBLE_EQ(Elapsed(), 60.0);

  // The delay counts from the current time: 60 + 5 = 65, the second value recorded.
  loop.SetTimerNextFire(id, 5.0);  // re-armed
  loop.Run(nullptr, 10.0);
  EXPECT_EQ(fired, (std::vector<double>{20.0, 65.0}));
  // A negative delay parks the timer: it stays installed but never fires, even across 100 s.
  loop.SetTimerNextFire(id, -1.0);  // never
  EXPECT_EQ(loop.Run(nullptr, 100.0), RunLoop::RunResult::kTimedOut);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_TRUE(loop.RemoveTimer(id));
  // A second removal of the same id reports false.
  EXPECT_FALSE(loop.RemoveTimer(id));
}

TEST_F(RunLoopTest, RepeatingTimerCanRemoveItselfFromItsCallback) {
  int count = 0;
  TimerId id = 0;
  // The callback captures `id` by reference, so it reads the value assigned from AddTimer's
  // return, not the 0 it held before.
  id = loop.AddTimer(1.0, 2.0, [&] {
    if (++count == 3) loop.RemoveTimer(id);
  });
  EXPECT_EQ(loop.Run(nullptr, 30.0), RunLoop::RunResult::kTimedOut);
  // The first fire is at 1 s and the interval is 2 s. The third call removes the timer, so nothing
  // fires in the rest of the 30 s.
  EXPECT_EQ(count, 3);  // at 1, 3 and 5
  EXPECT_FALSE(loop.HasTimer(id));
}

// A peer that sends its first chunk after `first` seconds and then one every `gap` seconds,
// watched by a time-out that allows 20 s for the first chunk and 5 s between chunks.
struct Exchange {
  RunLoop& loop;
  TimerId timeout = 0;
  std::string outcome;
  int chunks_left;
};

// Traced: {19,4}: the first chunk at 19 moves the time-out to 24; the chunk at 23 moves it to 28;
// the chunk at 27 completes. {19,6}: the chunk due at 25 is too late for the time-out at 24.
// {21,1}: the time-out at 20 comes before the first chunk.
TEST_F(RunLoopTest, ReArmedTimeOutTellsASlowPeerFromADeadOne) {
  struct Case {
    double first, gap;
    const char* outcome;
  } cases[] = {{19.0, 4.0, "complete"}, {19.0, 6.0, "timed out"}, {21.0, 1.0, "timed out"}};
  for (const auto& c : cases) {
    Exchange ex{loop, 0, "", 3};
    ex.timeout = loop.AddTimer(20.0, 0, [&] { ex.outcome = "timed out"; });
    // `chunk` schedules copies of itself. The outcome check makes any chunk that comes after the
    // time-out do nothing.
    std::function<void()> chunk = [&] {
      if (!ex.outcome.empty()) return;
      if (--ex.chunks_left == 0) {
        ex.outcome = "complete";
        return;
      }
      loop.SetTimerNextFire(ex.timeout, 5.0);
      loop.AddTimer(c.gap, 0, chunk);
    };
    loop.AddTimer(c.first, 0, chunk);
    loop.Run([&] { return !ex.outcome.empty(); });
    EXPECT_EQ(ex.outcome, c.outcome) << "first " << c.first << " gap " << c.gap;
    // Timers still pending from this case capture `ex`, `chunk` and `c` by reference. The loop is
    // reset before those go out of scope.
    loop.Reset();
  }
}

TEST_F(RunLoopTest, CarbonTimerCallsUseTheMainLoop) {
  // The event-loop timer calls act on RunLoop::Main, so that loop needs the manual clock too.
  RunLoop::Main().SetClock(clock);
  // Static, because the callback is a captureless lambda turned into a plain function pointer and
  // cannot capture a local.
  static int fired;
  fired = 0;
  EventLoopTimerRef timer;
  ASSERT_EQ(InstallEventLoopTimer(GetCurrentEventLoop(), 2.0, 0, [](EventLoopTimerRef, void*) { ++fired; }, nullptr,
                                  &timer),
            noErr);
  ASSERT_TRUE(timer);
  // kEventDurationForever parks the timer, as the zero count after 10 s shows.
  EXPECT_EQ(SetEventLoopTimerNextFireTime(timer, kEventDurationForever), noErr);
  RunLoop::Main().Run(nullptr, 10.0);
  EXPECT_EQ(fired, 0);
  SetEventLoopTimerNextFireTime(timer, 1.0);
  RunLoop::Main().Run(nullptr, 10.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(RemoveEventLoopTimer(timer), noErr);
  // Once removed, the ref is stale. Both a second removal and re-arming answer paramErr.
  EXPECT_EQ(RemoveEventLoopTimer(timer), paramErr) << "a second removal is an error, not a crash";
  EXPECT_EQ(SetEventLoopTimerNextFireTime(timer, 1.0), paramErr);
}

TEST_F(RunLoopTest, DescriptorWatchDeliversReadableDataBeforeTheClockJumps) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string received;
  bool timed_out = false;
  // The watch callback reads at most 16 bytes per call and appends whatever arrived.
  const WatchId watch = loop.WatchFd(fds[0], kFdReadable, [&](int fd, unsigned events) {
    ASSERT_TRUE(events & kFdReadable);
    char buffer[16];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
  });
  loop.AddTimer(20.0, 0, [&] { timed_out = true; });
  ASSERT_EQ(write(fds[1], "abc", 3), 3);
  // The data is already in the pipe, so the watch must run before the loop moves the clock to the
  // 20 s timer.
  loop.Run([&] { return !received.empty() || timed_out; });
  EXPECT_EQ(received, "abc");
  EXPECT_FALSE(timed_out);
  EXPECT_LT(Elapsed(), 20.0);

  EXPECT_TRUE(loop.RemoveFdWatch(watch));
  ASSERT_EQ(write(fds[1], "d", 1), 1);
  // With the watch removed, the "d" stays unread, and the run goes on until the time-out.
  loop.Run([&] { return timed_out; });
  EXPECT_EQ(received, "abc") << "a removed watch gets nothing";
  close(fds[0]);
  close(fds[1]);
}

// No SetClock here, so the loop waits on real time. The bound of 0.019 leaves a millisecond of
// slack under the 0.02 s delay.
TEST_F(RunLoopTest, SystemClockTimersReallyWait) {
  RunLoop real;
  bool fired = false;
  real.AddTimer(0.02, 0, [&] { fired = true; });
  const double start = real.Now();
  real.Run([&] { return fired; });
  EXPECT_GE(real.Now() - start, 0.019);
}

TEST_F(RunLoopTest, PostedTasksRunInOrderAndANestedRunTakesTheRest) {
  std::vector<std::string> order;
  loop.Post([&] {
    order.push_back("outer-1");
    // The nested Run takes the next queued task (task 2) and returns once two entries exist. The
    // outer run then finishes task 1 and runs task 3.
    loop.Run([&] { return order.size() == 2; });  // nested: runs task 2 itself
    order.push_back("outer-1 done");
  });
  loop.Post([&] { order.push_back("task-2"); });
  loop.Post([&] { order.push_back("task-3"); });
  loop.Run([&] { return order.size() == 4; });
  EXPECT_EQ(order, (std::vector<std::string>{"outer-1", "task-2", "outer-1 done", "task-3"}));
}

TEST_F(RunLoopTest, StallIsReportedOrAnsweredByTheStallHandler) {
  // No timers, no watches, no tasks and a predicate that is never true: Run returns kStalled
  // instead of blocking.
  EXPECT_EQ(loop.Run([] { return false; }), RunLoop::RunResult::kStalled);
  int asked = 0;
  bool done = false;
  // The handler is asked with nesting depth 1 at each stall, and answering true keeps the run
  // going. On the second stall it posts the task that sets `done`, so the run ends with kStopped
  // after two asks.
  loop.SetStallHandler([&](int depth) {
    EXPECT_EQ(depth, 1);
    if (++asked == 2) loop.Post([&] { done = true; });
    return true;
  });
  EXPECT_EQ(loop.Run([&] { return done; }), RunLoop::RunResult::kStopped);
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace pf::test
