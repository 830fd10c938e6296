#include "framework/nib_window.h"

namespace vantorel {

NibWindow::~NibWindow() {
  if (window_) pf::DisposeWindow(window_);
}

pf::OSStatus NibWindow::Create(const pf::Bundle* bundle, const std::string& nib_name,
                               const std::string& window_name) {
  if (window_) {
    pf::DisposeWindow(window_);
    window_ = nullptr;
  }
  pf::IBNibRef nib;
  pf::OSStatus status = pf::CreateNibReferenceWithCFBundle(bundle, nib_name, &nib);
  if (status != pf::noErr) return status;
  status = pf::CreateWindowFromNib(nib, window_name, &window_);
  pf::DisposeNibReference(nib);
  return status;
}

}  // namespace vantorel
