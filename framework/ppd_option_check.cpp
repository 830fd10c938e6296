#include "framework/ppd_option_check.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

bool MyCheckPPDKeyByCUPS(ppd_file_t* ppd, const char* option_keyword) {
  return ppd && option_keyword && ppdFindOption(ppd, option_keyword) != nullptr;
}
