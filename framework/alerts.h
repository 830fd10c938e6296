#pragma once
// Alerts a pane shows the user.
#include <string>

#include "platform/bundle/bundle.h"
#include "platform/toolkit/types.h"

// The stop alert a pane shows when the user must act.


namespace vantorel {

// Looks `message` up in the bundle's strings (the message itself without an entry or a
// bundle), shows it in a standard stop alert with the default parameters and waits for it.
// Returns the alert's status.
pf::OSStatus MyAlert(const pf::Bundle* bundle, const std::string& message);
// The same with `explanation` as the alert's informative text under the message (as given,
// not looked up; none when empty): what the person needs to act on it, such as the device
// address a request went to.
pf::OSStatus MyAlert(const pf::Bundle* bundle, const std::string& message, const std::string& explanation);

}  // namespace vantorel
