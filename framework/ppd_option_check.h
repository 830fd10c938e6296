#pragma once
// Whether a printer's PPD offers an option.
#include <cups/ppd.h>

// True when libcups finds the option keyword in the PPD (false without a PPD or keyword).
bool MyCheckPPDKeyByCUPS(ppd_file_t* ppd, const char* option_keyword);
