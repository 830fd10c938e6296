#pragma once
// The pane's behaviour. Each handler receives the pane's context as user data and, except the
// port field's filter when it drops an event, lets the event go on.
#include <string>

#include "panes/secureprint/secure_print_pane.h"

namespace vantorel::secureprint {

// The port a field shows after secure printing is turned on (631 -> 443) or off (443 -> 631);
// any other text stays.
std::string PortAfterSecureChange(const std::string& port, bool secure_on);

pf::OSStatus securePrintCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus ippPortNumberEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus ippPortNumberButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

}  // namespace vantorel::secureprint
