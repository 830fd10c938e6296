#pragma once
// A window made from a pane bundle's nib, disposed of when it goes out of scope. A pane builds
// its controls in the window, moves them into the print dialog's user pane, and lets the
// window go.
#include <string>

#include "platform/bundle/bundle.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

class NibWindow {
 public:
  NibWindow() = default;
  ~NibWindow();
  NibWindow(const NibWindow&) = delete;
  NibWindow& operator=(const NibWindow&) = delete;

  // Opens the bundle's nib `nib_name` and creates its window `window_name`; the nib
  // reference is released at once. The toolkit's status.
  pf::OSStatus Create(const pf::Bundle* bundle, const std::string& nib_name, const std::string& window_name);
  pf::WindowRef get() const { return window_; }

 private:
  pf::WindowRef window_ = nullptr;
};

}  // namespace vantorel
