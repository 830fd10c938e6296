#pragma once
// A gate a simulated device's reply waits at until the test opens it.
#include <condition_variable>
#include <mutex>

namespace test_support {

struct Gate {
  std::mutex mutex;
  std::condition_variable wake;
  bool open = false;
  void Open() {
    {
      std::lock_guard lock(mutex);
      open = true;
    }
    wake.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return open; });
  }
};

}  // namespace test_support
