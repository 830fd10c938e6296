// certverify mode-flags URI [port]: checks whether the printer's TLS certificate can be trusted.
// Exit status 1: trusted; 0: not trusted (or nothing to check).
#include <cstdio>
#include <string>

#include "certverify/command_line.h"
#include "certverify/controller.h"
#include "certverify/dialog_module.h"

int main(int argc, char** argv) {
  using namespace certverify;
  const CommandLine commandLine = CommandLine::Parse(argc, argv);
  if (commandLine.uri && commandLine.wants(kModeDialogs)) {
    // Windowed: the check runs from the main loop so that its dialogs are modal windows of it.
    // Without a display the check still runs and says where a dialog could not be shown.
    std::string error;
    const DialogModule* dialogs = OpenDialogDisplay(&error);
    Controller controller(commandLine, dialogs, error);
    controller.awakeFromNib();
  } else {
    Controller controller(commandLine, nullptr);
    controller.applicationDidFinishLaunching();
  }
  std::fprintf(stderr, "DEBUG: certverify is terminate status = %d\n", ExitStatus());
  return ExitStatus();
}
