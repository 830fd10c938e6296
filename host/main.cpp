// print-dialog: loads the pane bundles of one printer family and drives them like the print dialog.
#include <iostream>

#include "host/print_dialog.h"

int main(int argc, char** argv) {
  using namespace vantorel::host;
  PrintDialogOptions options;
  std::string error;
  if (!ParsePrintDialogOptions(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::cerr << "print-dialog: " << error << " (see --help)" << std::endl;
    return 2;
  }
  if (options.help) {
    std::cout << PrintDialogUsage();
    return 0;
  }
  return RunPrintDialog(options, std::cout, std::cerr);
}
