#pragma once
// Replies no device should give, for the tests of every pane's exchange: each must end the
// exchange in failure (the pane's alert) with bounded memory and nothing read from outside the
// reply. Built from a good scenario, so that only the fault differs. Header only; a test that
// includes it links mfp_device_sim.
#include <string>
#include <vector>

#include "tools/mfp-device/device_scenario.h"

namespace test_support {

struct HostileReply {
  const char* what;
  mfpdevice::Scenario scenario;
};

// `elsewhere`: a loopback address for the redirect that must not be taken. The test runs a device
// there that would answer well and checks that no request ever reached it.
inline std::vector<HostileReply> HostileReplies(const mfpdevice::Scenario& good, const std::string& elsewhere) {
  std::vector<HostileReply> replies;
  auto add = [&](const char* what, auto change) {
    mfpdevice::Scenario scenario = good;
    change(scenario);
    replies.push_back({what, std::move(scenario)});
  };
  add("connection reset in the reply", [](mfpdevice::Scenario& s) { s.resetAfterBytes = 40; });
  add("a body over the size limit", [](mfpdevice::Scenario& s) {
    s.body = "<a>" + std::string(3 * 1024 * 1024, 'x') + "</a>";
    s.chunked = true;
    s.chunkSize = 64 * 1024;
  });
  add("an external entity", [](mfpdevice::Scenario& s) {
    s.body = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
             "<r><b><result-code>OK</result-code><address>&x;</address><name>&x;</name></b></r>";
  });
  add("entities that expand a billion times", [](mfpdevice::Scenario& s) {
    std::string doc = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
      doc += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
        std::string ten;
        for (int k = 0; k < 10; ++k) ten += "&l" + std::to_string(i - 1) + ";";
        return ten;
      }() + "\">";
    s.body = doc + "]><r><b><result-code>OK</result-code><address>&l9;</address></b></r>";
  });
  add("elements nested a hundred thousand deep", [](mfpdevice::Scenario& s) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    s.body = std::move(deep);
  });
  add("a redirect to another host", [&](mfpdevice::Scenario& s) {
    s.redirectStatus = 307;
    s.redirectHost = elsewhere;
  });
  add("an error status with garbage", [](mfpdevice::Scenario& s) {
    s.httpStatus = 500;
    s.body = std::string("\x01\x02\xff not a reply", 15);
  });
  return replies;
}

}  // namespace test_support
