#pragma once
// A private X display for dialog tests: its own Xvfb on a free display number, plus the X tools
// the tests drive it with (xdotool to find windows and press keys, ImageMagick to take pictures).
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/xvfb_server.h"

namespace certverify::test {

class XvfbDisplay {
 public:
  // Starts Xvfb; available() says whether it (and xdotool) could be used.
  XvfbDisplay();
  bool available() const { return !name().empty(); }
  const std::string& name() const;  // ":N"

  // The id of the first visible window whose title matches the regular expression; empty when
  // none showed up within the limit.
  std::string WaitForWindow(const std::string& titlePattern,
                            std::chrono::milliseconds limit = std::chrono::seconds(15)) const;
  // Gives the window the keyboard focus and types the key ("Return", "Escape", "Tab"...).
  bool PressKey(const std::string& window, const std::string& key) const;
  // Saves a PNG of the window; false without ImageMagick.
  bool Screenshot(const std::string& window, const std::filesystem::path& file) const;
  // Number of colours in a picture (a painted dialog has many, an empty window one).
  int ColourCount(const std::filesystem::path& file) const;

 private:
  std::optional<test_support::XvfbServer> server_;  // none without xdotool
};

}  // namespace certverify::test
