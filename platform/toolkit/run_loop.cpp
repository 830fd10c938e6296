/*
 * A single-threaded run loop that mixes posted tasks, timers and file descriptor watches over a
 * replaceable clock and wait backend. Each pass of Run or RunOnce runs at most one posted task and
 * fires the due timers in deadline order. It then looks at descriptors without waiting if anything
 * ran; otherwise it waits until the next timer deadline or the run's time-out. Under a manual
 * clock, an idle wait moves the clock to the deadline instead of sleeping. Callbacks are held
 * through shared_ptr and looked up afresh, so a callback may remove its own or another timer or
 * watch. The Carbon-style timer calls at the end work on the main loop.
 */
#include "platform/toolkit/run_loop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>

namespace pf {

double SystemClock::Now() const {
  using namespace std::chrono;
  // A monotonic clock, so a change of wall-clock time does not move timer deadlines.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::vector<FdReady> PollBackend::Wait(const std::vector<FdInterest>& fds, double timeout_seconds) {
  std::vector<pollfd> pfds;
  pfds.reserve(fds.size());
  for (const auto& f : fds) {
    short events = 0;
    if (f.events & kFdReadable) events |= POLLIN;
    if (f.events & kFdWritable) events |= POLLOUT;
    pfds.push_back({f.fd, events, 0});
  }
  // A negative timeout means poll's -1, which waits with no limit.
  int timeout_ms = -1;
  if (timeout_seconds >= 0) {
    // Rounding up keeps the wake-up from landing just before the deadline. 0.0015 s becomes 2 ms,
    // where rounding down to 1 ms would wake early and spin.
    const double ms = std::ceil(timeout_seconds * 1000.0);
    timeout_ms = static_cast<int>(std::min(ms, static_cast<double>(std::numeric_limits<int>::max())));
  }
  std::vector<FdReady> ready;
  const int n = ::poll(pfds.data(), pfds.size(), timeout_ms);
  if (n <= 0) return ready;  // time-out, or EINTR: the loop simply goes round again
  for (const auto& p : pfds) {
    unsigned events = 0;
    if (p.revents & POLLIN) events |= kFdReadable;
    if (p.revents & POLLOUT) events |= kFdWritable;
    // poll reports these conditions even when they were not requested.
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) events |= kFdError;
    if (events) ready.push_back({p.fd, events});
  }
  return ready;
}

RunLoop::RunLoop() : clock_(std::make_shared<SystemClock>()), backend_(std::make_unique<PollBackend>()) {}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::Main() {
  // Never destroyed: timers and watches may be touched by other singletons during exit.
  static RunLoop& main = *new RunLoop();
  return main;
}

void RunLoop::SetClock(std::shared_ptr<Clock> clock) {
  // Passing null restores the system clock.
  clock_ = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

void RunLoop::SetBackend(std::unique_ptr<WaitBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<PollBackend>();
}

TimerId RunLoop::AddTimer(double delay, double interval, std::function<void()> callback) {
  const TimerId id = next_timer_id_++;
  Timer t;
  // A negative delay installs a parked timer, marked by next = -1, that fires only after
  // SetTimerNextFire re-arms it. An interval of 0 or less makes the timer one-shot.
  t.next = delay < 0 ? -1.0 : Now() + delay;
  t.interval = interval > 0 ? interval : 0.0;
  // Shared so that the call at FireDueTimers keeps the function alive even if the timer is removed
  // while it runs.
  t.callback = std::make_shared<std::function<void()>>(std::move(callback));
  timers_.emplace(id, std::move(t));
  return id;
}

bool RunLoop::SetTimerNextFire(TimerId id, double delay) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  it->second.next = delay < 0 ? -1.0 : Now() + delay;
  return true;
}

bool RunLoop::RemoveTimer(TimerId id) { return timers_.erase(id) > 0; }

bool RunLoop::HasTimer(TimerId id) const { return timers_.count(id) > 0; }

// Watches with no events and parked timers do not count as pending.
bool RunLoop::HasPendingWork() const {
  if (!posted_.empty()) return true;
  if (std::any_of(watches_.begin(), watches_.end(), [](const auto& watch) { return watch.second.events != 0; })) {
    return true;
  }
  return std::any_of(timers_.begin(), timers_.end(), [](const auto& timer) { return timer.second.next >= 0.0; });
}

// Gives -1 both for an unknown id and for a parked timer.
double RunLoop::TimerNextFire(TimerId id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? -1.0 : it->second.next;
}

// Several watches may share one descriptor, and each gets its own id.
WatchId RunLoop::WatchFd(int fd, unsigned events, std::function<void(int, unsigned)> callback) {
  const WatchId id = next_watch_id_++;
  watches_.emplace(id, Watch{fd, events, std::make_shared<std::function<void(int, unsigned)>>(std::move(callback))});
  return id;
}

bool RunLoop::UpdateFdWatch(WatchId id, unsigned events) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return false;
  // Setting events to 0 keeps the watch installed but leaves it out of the poll.
  it->second.events = events;
  return true;
}

bool RunLoop::RemoveFdWatch(WatchId id) { return watches_.erase(id) > 0; }

void RunLoop::Post(std::function<void()> task) { posted_.push_back(std::move(task)); }

// Ids are not reset, so ids handed out before a Reset are never reused.
void RunLoop::Reset() {
  timers_.clear();
  watches_.clear();
  posted_.clear();
  stall_handler_ = nullptr;
}

// Gives the earliest armed deadline, or -1 when every timer is parked or none exist.
double RunLoop::NextTimerDeadline() const {
  double next = -1.0;
  for (const auto& [id, t] : timers_) {
    if (t.next >= 0 && (next < 0 || t.next < next)) next = t.next;
  }
  return next;
}

bool RunLoop::RunPostedTasks() {
  // One task per iteration, so a run's stop condition is checked between tasks and a nested
  // run started by a task takes the ones after it.
  if (posted_.empty()) return false;
  auto task = std::move(posted_.front());
  posted_.pop_front();
  if (task) task();
  return true;
}

// Due timers are gathered against a single now, then sorted by deadline and then id. Deadlines
// 5→1.0, 3→1.0 and 7→0.5 fire in the order 7, 3, 5.
bool RunLoop::FireDueTimers() {
  const double now = Now();
  std::vector<std::pair<double, TimerId>> due;
  for (const auto& [id, t] : timers_) {
    if (t.next >= 0 && t.next <= now) due.emplace_back(t.next, id);
  }
  std::sort(due.begin(), due.end());
  for (const auto& [when, id] : due) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.next < 0 || it->second.next > now) continue;  // changed meanwhile
    Timer& t = it->second;
    if (t.interval > 0) {
      // With interval 1, next 10 and now 10.2, the next deadline is 11. With now 12.5 instead, 11
      // has already passed, so the deadline becomes 13.5.
      t.next += t.interval;
      if (t.next <= now) t.next = now + t.interval;  // fell behind: no burst of catch-up firings
    } else {
      t.next = -1.0;  // a one-shot timer stays installed, parked, until removed or re-armed
    }
    auto callback = t.callback;  // survives RemoveTimer from inside the callback
    if (*callback) (*callback)();
  }
  return !due.empty();
}

// Deadlines are absolute clock times. The run's own deadline caps the timer deadline.
bool RunLoop::WaitAndDispatch(double deadline, bool may_block, double run_deadline) {
  if (run_deadline >= 0 && (deadline < 0 || run_deadline < deadline)) deadline = run_deadline;
  std::vector<FdInterest> interests;
  for (const auto& [id, w] : watches_) {
    if (w.events) interests.push_back({w.fd, w.events});
  }
  double wait = 0.0;
  if (may_block) {
    if (deadline < 0) {
      wait = -1.0;
    } else {
      wait = std::max(0.0, deadline - Now());
      // Waiting real time for a simulated deadline is pointless. With no watches the poll takes 0
      // ms, and with watches it waits at most manual_io_grace_.
      if (clock_->IsManual()) wait = interests.empty() ? 0.0 : std::min(wait, manual_io_grace_);
    }
  }
  // With no deadline and nothing to poll, the wait could never end, so the call returns instead. A
  // non-blocking call never gets here, since its wait is 0.
  if (wait < 0 && interests.empty()) return false;  // would wait for ever
  const auto ready = backend_->Wait(interests, wait);
  if (ready.empty()) {
    // The jump counts as progress, so the timers now due fire on the next pass.
    if (may_block && clock_->IsManual() && deadline >= 0) {
      clock_->AdvanceTo(deadline);
      return true;
    }
    return false;
  }
  for (const auto& r : ready) {
    // Find the watches of this descriptor now: an earlier callback may have removed them.
    std::vector<std::shared_ptr<std::function<void(int, unsigned)>>> callbacks;
    for (const auto& [id, w] : watches_) {
      // Errors reach every watch of the descriptor even when it asked only to read or write. The
      // callback receives all of r.events.
      const unsigned happened = r.events & (w.events | kFdError);
      if (w.fd == r.fd && happened) callbacks.push_back(w.callback);
    }
    for (auto& cb : callbacks) {
      if (*cb) (*cb)(r.fd, r.events);
    }
  }
  return true;
}

// A single pass that returns whether any task, timer or descriptor callback ran. depth_ is raised
// for the pass as in Run.
bool RunLoop::RunOnce(bool may_block) {
  ++depth_;
  bool did = RunPostedTasks();
  did = FireDueTimers() || did;
  if (did) {
    WaitAndDispatch(-1.0, false, -1.0);  // look at descriptors without waiting
  } else {
    did = WaitAndDispatch(NextTimerDeadline(), may_block, -1.0);
  }
  --depth_;
  return did;
}

RunLoop::RunResult RunLoop::Run(const std::function<bool()>& stop, double timeout) {
  struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth) : d(depth) { ++d; }
    ~DepthGuard() { --d; }
  } guard(depth_);
  // A negative timeout means no limit. Otherwise end is an absolute time.
  const double end = timeout >= 0 ? Now() + timeout : -1.0;
  for (;;) {
    if (stop && stop()) return RunResult::kStopped;
    if (end >= 0 && Now() >= end) return RunResult::kTimedOut;
    bool did = RunPostedTasks();
    did = FireDueTimers() || did;
    if (did) {
      WaitAndDispatch(-1.0, false, -1.0);
      continue;
    }
    // Checked again after a pass that did nothing, before deciding whether to wait or stall.
    if (stop && stop()) return RunResult::kStopped;
    const double next = NextTimerDeadline();
    const bool has_watches = std::any_of(watches_.begin(), watches_.end(), [](const auto& w) { return w.second.events != 0; });
    // Nothing here can ever wake the loop. The stall handler may supply work and return true to
    // keep running, and it is told the nesting depth.
    if (next < 0 && end < 0 && !has_watches && posted_.empty()) {
      if (stall_handler_ && stall_handler_(depth_)) continue;
      return RunResult::kStalled;
    }
    WaitAndDispatch(next, true, end);
  }
}

// ---- timer calls ----

EventLoopRef GetMainEventLoop() { return &RunLoop::Main(); }
EventLoopRef GetCurrentEventLoop() { return &RunLoop::Main(); }

OSStatus InstallEventLoopTimer(EventLoopRef loop, EventTimerInterval delay, EventTimerInterval interval,
                               EventLoopTimerUPP proc, void* user_data, EventLoopTimerRef* out_timer) {
  if (!loop || !proc) return paramErr;
  // The callback needs the timer's id, which exists only once AddTimer returns, so a shared holder
  // is filled in afterwards. Timers fire only inside Run or RunOnce, so the holder is set before
  // any firing.
  auto id_holder = std::make_shared<TimerId>(0);
  const TimerId id = loop->AddTimer(delay, interval, [proc, user_data, id_holder] {
    EventLoopTimerRef ref;
    ref.id = *id_holder;
    proc(ref, user_data);
  });
  *id_holder = id;
  if (out_timer) out_timer->id = id;
  return noErr;
}

OSStatus SetEventLoopTimerNextFireTime(EventLoopTimerRef timer, EventTimerInterval next_fire) {
  // Always acts on the main loop. next_fire is a delay from now, a negative one parks the timer,
  // and an unknown id gives paramErr.
  return RunLoop::Main().SetTimerNextFire(timer.id, next_fire) ? noErr : paramErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer) {
  return RunLoop::Main().RemoveTimer(timer.id) ? noErr : paramErr;
}

}  // namespace pf
