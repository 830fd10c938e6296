#pragma once
// Whether an owner is still there, for code that may outlive it.
//
//   LifeToken   held by the owner (a pane's context, an exchange); ends with it
//   LifeWatch   taken from the token before running something that may free the owner (a modal
//               dialog's loop, a task posted to the run loop); tells afterwards whether it went
//
// A dialog run from a pane's handler returns after its loop has ended; the host may have
// terminated the pane meanwhile, and then nothing of the context may be touched.
#include <memory>

namespace vantorel {

class LifeWatch {
 public:
  bool alive() const { return !life_.expired(); }

 private:
  friend class LifeToken;
  explicit LifeWatch(std::weak_ptr<const int> life) : life_(std::move(life)) {}
  std::weak_ptr<const int> life_;
};

class LifeToken {
 public:
  LifeToken() = default;
  // One owner: a copy would outlive it.
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;

  LifeWatch Watch() const { return LifeWatch(life_); }

 private:
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace vantorel
