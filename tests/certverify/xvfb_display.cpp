/*
 * Gives dialog tests their own Xvfb display and wraps the X tools they drive it with. Each tool
 * runs as a child process with DISPLAY set to this server's name. xdotool finds windows and sends
 * keys, while ImageMagick's import and identify take screenshots and count colours. With no
 * xdotool on PATH no server starts, name() is empty, and callers are expected to skip.
 */
#include "xvfb_display.h"

#include <thread>

#include "tests/support/child_process.h"

namespace certverify::test {
namespace {

using test_support::ChildResult;
using test_support::OnPath;
using test_support::RunChild;

ChildResult RunOnDisplay(const std::string& display, const std::vector<std::string>& argv) {
  // Each tool run is limited to 10 s.
  return RunChild(argv, {.environment = {{"DISPLAY", display}}}, std::chrono::seconds(10));
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  // -noreset: without it the server resets whenever its last client (say an xdotool run) leaves,
  // and a client connecting just then is refused.
  if (OnPath("xdotool"))
    server_.emplace(std::vector<std::string>{"-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
}

const std::string& XvfbDisplay::name() const {
  // A static empty string lets name() return a reference even with no server.
  static const std::string none;
  return server_ ? server_->name() : none;
}

std::string XvfbDisplay::WaitForWindow(const std::string& titlePattern, std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Polls every 100 ms. A single xdotool run can last up to 10 s, so the total wait can pass the
  // limit.
  while (std::chrono::steady_clock::now() < deadline) {
    const ChildResult found = RunOnDisplay(name(), {"xdotool", "search", "--onlyvisible", "--name", titlePattern});
    const std::vector<std::string> windows = test_support::Lines(found.out);
    if (!windows.empty()) return windows.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

bool XvfbDisplay::PressKey(const std::string& window, const std::string& key) const {
  // The && means the key is only typed once focusing has succeeded. --sync waits for the focus
  // change to happen.
  return RunOnDisplay(name(), {"xdotool", "windowfocus", "--sync", window}).exit_status == 0 &&
         RunOnDisplay(name(), {"xdotool", "key", "--clearmodifiers", key}).exit_status == 0;
}

bool XvfbDisplay::Screenshot(const std::string& window, const std::filesystem::path& file) const {
  if (!OnPath("import")) return false;
  // Creates the target folder first, because import does not create it.
  std::filesystem::create_directories(file.parent_path());
  return RunOnDisplay(name(), {"import", "-window", window, file.string()}).exit_status == 0;
}

int XvfbDisplay::ColourCount(const std::filesystem::path& file) const {
  if (!OnPath("identify")) return -1;
  // %k prints the number of distinct colours. The result is -1 when identify is missing or fails.
  const ChildResult counted = RunChild({"identify", "-format", "%k", file.string()}, {}, std::chrono::seconds(30));
  return counted.exit_status == 0 ? std::atoi(counted.out.c_str()) : -1;
}

}  // namespace certverify::test
