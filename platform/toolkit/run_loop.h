#pragma once
// The main run loop: single-threaded, re-entrant (a handler may run it nested, as the modal
// loops do), with one-shot and repeating timers, file-descriptor watches and posted tasks.
// Time comes from a replaceable Clock; with a ManualClock a run that has nothing to do jumps
// the clock to the next timer instead of sleeping, so time-outs are tested without waiting.
// The "wait for descriptors" step sits behind WaitBackend so another event source (GLib)
// can take it over.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/toolkit/types.h"

namespace pf {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;  // seconds
  // A manual clock is moved by the run loop: AdvanceTo() is called when the loop would sleep.
  virtual bool IsManual() const { return false; }
  virtual void AdvanceTo(double) {}
};

// Monotonic system time.
class SystemClock : public Clock {
 public:
  double Now() const override;
};

// Time that moves only when told to (or when the run loop jumps it to the next timer).
class ManualClock : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double Now() const override { return now_; }
  bool IsManual() const override { return true; }
  void AdvanceTo(double t) override {
    if (t > now_) now_ = t;
  }
  void Advance(double seconds) { AdvanceTo(now_ + seconds); }

 private:
  double now_;
};

enum FdEvent : unsigned { kFdReadable = 1, kFdWritable = 2, kFdError = 4 };

struct FdInterest {
  int fd = -1;
  unsigned events = 0;  // FdEvent bits wanted
};
struct FdReady {
  int fd = -1;
  unsigned events = 0;  // FdEvent bits that happened
};

// Waits for descriptors. timeout_seconds < 0 means no limit; 0 means just look.
// Returns the descriptors that are ready (empty on time-out or interruption).
class WaitBackend {
 public:
  virtual ~WaitBackend() = default;
  virtual std::vector<FdReady> Wait(const std::vector<FdInterest>& fds, double timeout_seconds) = 0;
};

// poll(2).
class PollBackend : public WaitBackend {
 public:
  std::vector<FdReady> Wait(const std::vector<FdInterest>& fds, double timeout_seconds) override;
};

using TimerId = std::uint64_t;  // 0 is never a timer
using WatchId = std::uint64_t;  // 0 is never a watch

class RunLoop {
 public:
  enum class RunResult {
    kStopped,   // the stop predicate became true
    kTimedOut,  // the time limit passed
    kStalled,   // nothing could ever happen: no timer, no watch, no posted task, no stall answer
  };
  // Called when a run would wait for ever; may inject input (post tasks, add timers) and return
  // true to go on, or return false to let the run end with kStalled.
  using StallHandler = std::function<bool(int depth)>;

  RunLoop();
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  static RunLoop& Main();

  // Time. SetClock(nullptr) restores the system clock.
  void SetClock(std::shared_ptr<Clock> clock);
  Clock& clock() const { return *clock_; }
  double Now() const { return clock_->Now(); }
  // With a manual clock and watched descriptors, how long (real seconds) a run waits for them
  // before jumping the clock to the next timer.
  void SetManualClockIoGrace(double real_seconds) { manual_io_grace_ = real_seconds; }

  void SetBackend(std::unique_ptr<WaitBackend> backend);  // nullptr restores poll(2)
  void SetStallHandler(StallHandler handler) { stall_handler_ = std::move(handler); }

  // Timers fire first after `delay` seconds, then every `interval` seconds when interval > 0.
  TimerId AddTimer(double delay, double interval, std::function<void()> callback);
  // Next firing `delay` seconds from now; delay < 0 means never (the timer stays installed).
  bool SetTimerNextFire(TimerId id, double delay);
  bool RemoveTimer(TimerId id);  // safe from inside the timer's own callback
  bool HasTimer(TimerId id) const;
  // Clock time of the next firing, or a negative number for never / unknown timer.
  double TimerNextFire(TimerId id) const;

  // Descriptor watches; the callback gets the descriptor and the FdEvent bits that happened.
  WatchId WatchFd(int fd, unsigned events, std::function<void(int fd, unsigned ready)> callback);
  bool UpdateFdWatch(WatchId id, unsigned events);
  bool RemoveFdWatch(WatchId id);  // safe from inside a callback

  // Runs `task` on the next iteration of whichever run is active.
  void Post(std::function<void()> task);

  // Runs until stop() is true (checked before every iteration), `timeout` seconds of clock time
  // have passed (timeout < 0: no limit), or the loop stalls. Nested calls are allowed.
  RunResult Run(const std::function<bool()>& stop, double timeout = -1.0);
  // One iteration: due timers and tasks, then ready descriptors. With may_block it waits until
  // something is due. Returns false when nothing happened.
  bool RunOnce(bool may_block);
  int depth() const { return depth_; }
  // Whether anything can still happen: a watched descriptor, an armed timer or a posted task.
  bool HasPendingWork() const;

  // Drops every timer, watch and posted task (between tests).
  void Reset();

 private:
  struct Timer {
    double next = -1.0;  // clock time; < 0 never
    double interval = 0.0;
    std::shared_ptr<std::function<void()>> callback;
  };
  struct Watch {
    int fd = -1;
    unsigned events = 0;
    std::shared_ptr<std::function<void(int, unsigned)>> callback;
  };

  bool FireDueTimers();
  bool RunPostedTasks();
  double NextTimerDeadline() const;  // < 0 when none
  bool WaitAndDispatch(double deadline, bool may_block, double run_deadline);

  std::shared_ptr<Clock> clock_;
  std::unique_ptr<WaitBackend> backend_;
  StallHandler stall_handler_;
  std::map<TimerId, Timer> timers_;
  std::map<WatchId, Watch> watches_;
  std::deque<std::function<void()>> posted_;
  TimerId next_timer_id_ = 1;
  WatchId next_watch_id_ = 1;
  int depth_ = 0;
  double manual_io_grace_ = 0.05;
};

// ---- The original toolkit's timer calls, on top of RunLoop ----

using EventLoopRef = RunLoop*;
EventLoopRef GetMainEventLoop();
EventLoopRef GetCurrentEventLoop();  // the main loop: everything runs on one thread

using EventTimerInterval = double;  // seconds
constexpr EventTimerInterval kEventDurationForever = -1.0;
constexpr EventTimerInterval kEventDurationNoWait = 0.0;
constexpr EventTimerInterval kEventDurationSecond = 1.0;
constexpr EventTimerInterval kEventDurationMillisecond = 0.001;

// A handle by value: removing a timer twice, or using a removed one, is an error, never a crash.
struct EventLoopTimerRef {
  TimerId id = 0;
  EventLoopTimerRef() = default;
  EventLoopTimerRef(std::nullptr_t) {}
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventLoopTimerRef& o) const { return id == o.id; }
};

using EventLoopTimerProcPtr = void (*)(EventLoopTimerRef timer, void* user_data);
using EventLoopTimerUPP = EventLoopTimerProcPtr;
inline EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr proc) { return proc; }
inline void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

// interval 0: one-shot. The callback gets the timer and user_data on the main thread.
OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval delay, EventTimerInterval interval,
                               EventLoopTimerUPP proc, void* user_data, EventLoopTimerRef* out_timer);
// kEventDurationForever (-1) parks the timer: it stays installed and never fires.
OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval next_fire);
OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer);

}  // namespace pf
