#pragma once
// Turns one PPD option into a UI list: one entry per choice with its conflict state.
#include <cstdint>

#include <cups/ppd.h>

#include "framework/ui_list.h"
#include "platform/printing/print_session.h"

constexpr pf::OSStatus kNoSuchPPDOption = -30870;

// Appends one entry per choice of `option_keyword` to *list, in PPD order, adds their number to
// *count (a running total over calls) and sets *marked_index to the position, within this
// option, of its marked choice (left as it was when none is marked). Option and choice texts are
// read in the PPD's language encoding; a text that cannot be read becomes "". A choice is
// "ConflictTrue" when marking it would conflict with the current marks; the marked choice
// shows the option's current conflict flag. The PPD's marks are the same afterwards.
// Returns 0, or kNoSuchPPDOption (list and counts untouched) when there is no PPD or list, the
// option is missing or has no choices, or the count would pass 32767.
pf::OSStatus GetUIListFromPPDByCUPS(ppd_file_t* ppd, const char* option_keyword, UIList* list,
                                    std::int16_t* count, std::int16_t* marked_index);
