#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <thread>

namespace certverify::test {
namespace {

ProgramResult RunOnDisplay(const std::string& display, const std::vector<std::string>& argv) {
  return RunProgram(argv, {{"DISPLAY", display}}, std::chrono::seconds(10));
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  if (!ProgramAvailable("Xvfb") || !ProgramAvailable("xdotool")) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  UniqueFd readEnd(ends[0]), writeEnd(ends[1]);
  // -noreset: without it the server resets whenever its last client (say an xdotool run) leaves,
  // and a client connecting just then is refused.
  // Kept off descriptor 3, where the child gets it, so that it is really passed on.
  UniqueFd passed(fcntl(writeEnd.get(), F_DUPFD_CLOEXEC, 10));
  writeEnd.Reset();
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
      EnvironmentChanges{}, passed.get());
  passed.Reset();

  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd waiting{readEnd.get(), POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    char c = 0;
    if (read(readEnd.get(), &c, 1) != 1) break;
    if (c == '\n') {
      name_ = ":" + number;
      return;
    }
    number.push_back(c);
  }
}

std::string XvfbDisplay::WaitForWindow(const std::string& titlePattern, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    const ProgramResult found = RunOnDisplay(name_, {"xdotool", "search", "--onlyvisible", "--name", titlePattern});
    const std::vector<std::string> windows = Lines(found.standardOutput);
    if (!windows.empty()) return windows.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

bool XvfbDisplay::PressKey(const std::string& window, const std::string& key) const {
  return RunOnDisplay(name_, {"xdotool", "windowfocus", "--sync", window}).exitStatus == 0 &&
         RunOnDisplay(name_, {"xdotool", "key", "--clearmodifiers", key}).exitStatus == 0;
}

bool XvfbDisplay::Screenshot(const std::string& window, const std::filesystem::path& file) const {
  if (!ProgramAvailable("import")) return false;
  std::filesystem::create_directories(file.parent_path());
  return RunOnDisplay(name_, {"import", "-window", window, file.string()}).exitStatus == 0;
}

int XvfbDisplay::ColourCount(const std::filesystem::path& file) const {
  if (!ProgramAvailable("identify")) return -1;
  const ProgramResult counted = RunProgram({"identify", "-format", "%k", file.string()});
  return counted.exitStatus == 0 ? std::atoi(counted.standardOutput.c_str()) : -1;
}

}  // namespace certverify::test
