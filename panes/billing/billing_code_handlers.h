#pragma once
// The pane's behaviour: the hold button locks the codes, an unchecked code is emptied, and the
// code fields take at most 32 bytes of typing. Each handler receives the pane's context as
// user data and, except the key filters when they drop an event, lets the event go on.
#include <cstddef>

#include "panes/billing/billing_code_pane.h"

namespace vantorel::billing {

// Enabled states: the main check box while the hold button is off; the main code and the sub
// check box while the hold button is off and the main check box on; the sub code while the
// hold button is off and the sub check box on.
void RefreshEnabledStates(const BillingCodeControls& c);

// The typing rule of a code field holding `encoded_length` bytes (its text in Mac Japanese):
// editing keys always pass; Enter, Return and Space pass up to 32 bytes, so that a space can
// still follow a full code; any other character passes below 32 bytes.
bool CodeFieldAcceptsKey(char char_code, std::size_t encoded_length);

// ---- value-changed handlers (billing_code_handlers.cpp) ----
pf::OSStatus holdButtonEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus mainCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus subCheckBoxEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

// ---- key filters (billing_code_key_filter.cpp) ----
pf::OSStatus mainCodeEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);
pf::OSStatus subCodeEditTextEventHandler(pf::EventHandlerCallRef, pf::EventRef event, void* user_data);

}  // namespace vantorel::billing
