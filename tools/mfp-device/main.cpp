// mfp-device: a simulated printer that answers the SOAP service on a loopback address.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/mfp-device/device_server.h"

namespace {

// Printed on --help and after some argument errors, so it doubles as the reference for the option
// names Apply and ApplyFlag accept.
constexpr const char* kUsage =
    "usage: mfp-device --address 127.0.0.N [--port N] [--scenario FILE] [options]\n"
    "Answers POST /vantorel-mfp-srv like the printer; runs until SIGINT or SIGTERM.\n"
    "Options (applied in order, so options after --scenario change it):\n"
    "  --scenario FILE          a JSON scenario (keys as the options below)\n"
    "  --result-code TEXT       result code of the replies (default OK)\n"
    "  --no-result-code         leave the result code out\n"
    "  --folder NAME[:password][:file]  one folder list entry (repeatable)\n"
    "  --no-files               leave the folder list out\n"
    "  --unit ID:NAME:STATUS    one installed unit (repeatable)\n"
    "  --partner-address TEXT   the tandem partner's address\n"
    "  --http-status N          HTTP status of the reply (default 200)\n"
    "  --first-byte-delay MS    wait before answering\n"
    "  --chunk-delay MS         wait before every body piece after the first\n"
    "  --chunk-size BYTES       send the body in pieces of this size\n"
    "  --chunked                use chunked transfer encoding\n"
    "  --reset-after BYTES      reset the connection after so many body bytes\n"
    "  --garbage                answer with bytes that are not XML\n"
    "  --empty                  answer with an empty body\n"
    "  --body TEXT              answer with this body\n"
    "  --redirect STATUS        first redirect to the moved service path\n"
    "  --record FILE            append each request as one JSON line (method, path, headers, body)\n";

bool ReadFile(const std::string& path, std::string* text) {
  // Binary mode keeps the scenario text byte for byte.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

// The whole text must be a number from 0 to 1,000,000,000, so it always fits in an int: "12x"
// stops after 2 of 3 characters and is refused, as are "-1" and "2000000000".
bool ParseCount(const std::string& text, int* out) {
  try {
    std::size_t used = 0;
    long value = std::stol(text, &used);
    if (used != text.size() || value < 0 || value > 1000000000) return false;
    *out = static_cast<int>(value);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

struct Options {
  std::string address;
  // Used when --port is not given.
  int port = 80;
  std::string recordPath;
  mfpdevice::Scenario scenario;
};

// Applies one option; false with *error on a bad value.
bool Apply(Options& options, const std::string& name, const std::string& value, std::string* error) {
  auto& scenario = options.scenario;
  int count = 0;
  auto needCount = [&] {
    if (ParseCount(value, &count)) return true;
    *error = name + " needs a whole number, not \"" + value + "\"";
    return false;
  };
  if (name == "--address") {
    options.address = value;
  } else if (name == "--port") {
    // The comma expression sets the message and returns false; "70000" passes ParseCount but fails
    // the 65535 check.
    if (!needCount() || count > 65535) return *error = "bad port " + value, false;
    options.port = count;
  } else if (name == "--record") {
    options.recordPath = value;
  } else if (name == "--scenario") {
    std::string text;
    if (!ReadFile(value, &text)) return *error = "cannot read " + value, false;
    auto loaded = mfpdevice::ScenarioFromJson(text, error);
    if (!loaded) return *error = value + ": " + *error, false;
    // A scenario file replaces the whole scenario, so options given before --scenario are
    // discarded and only later ones adjust it.
    scenario = std::move(*loaded);
  } else if (name == "--result-code") {
    scenario.resultCode = value;
  } else if (name == "--folder") {
    auto folder = mfpdevice::FolderFromSpec(value, error);
    if (!folder) return false;
    // After --no-files has removed the list, a later --folder starts a new empty list.
    if (!scenario.folders) scenario.folders.emplace();
    scenario.folders->push_back(*folder);
  } else if (name == "--unit") {
    auto unit = mfpdevice::UnitFromSpec(value, error);
    if (!unit) return false;
    scenario.units.push_back(*unit);
  } else if (name == "--partner-address") {
    scenario.partnerAddress = value;
  } else if (name == "--http-status") {
    if (!needCount()) return false;
    scenario.httpStatus = count;
  } else if (name == "--first-byte-delay") {
    if (!needCount()) return false;
    scenario.firstByteDelayMs = count;
  } else if (name == "--chunk-delay") {
    if (!needCount()) return false;
    scenario.chunkDelayMs = count;
  } else if (name == "--chunk-size") {
    if (!needCount()) return false;
    scenario.chunkSize = static_cast<std::size_t>(count);
  } else if (name == "--reset-after") {
    if (!needCount()) return false;
    scenario.resetAfterBytes = static_cast<std::size_t>(count);
  } else if (name == "--body") {
    scenario.body = value;
  } else if (name == "--redirect") {
    if (!needCount()) return false;
    scenario.redirectStatus = count;
  } else {
    *error = "unknown option " + name;
    return false;
  }
  return true;
}

// Returns false for any name that is not a value-less flag, so main then treats it as an option
// that takes a value.
bool ApplyFlag(Options& options, const std::string& name) {
  auto& scenario = options.scenario;
  if (name == "--no-result-code") scenario.resultCode.reset();
  else if (name == "--no-files") scenario.folders.reset();
  else if (name == "--chunked") scenario.chunked = true;
  else if (name == "--garbage") scenario.body = "\x01\x02 this is not <xml at all & \xff\xfe";
  else if (name == "--empty") scenario.body = "";
  else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // Flags are tried first, so a flag given last does not trip the missing-value check.
    if (ApplyFlag(options, name)) continue;
    if (i + 1 >= argc) {
      std::cerr << "mfp-device: " << name << " needs a value\n" << kUsage;
      return 2;
    }
    std::string error;
    // The value is consumed here; an unknown name is reported by Apply.
    if (!Apply(options, name, argv[++i], &error)) {
      std::cerr << "mfp-device: " << error << "\n";
      return 2;
    }
  }
  // Only presence is checked here; Start refuses addresses outside loopback.
  if (options.address.empty()) {
    std::cerr << "mfp-device: --address is required\n" << kUsage;
    return 2;
  }

  // The server's threads inherit this mask, so only sigwait below sees the stop signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The mask must be set before Start creates threads, so that none of them catches SIGINT or
  // SIGTERM before sigwait does.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::string error;
  auto server = mfpdevice::DeviceServer::Start(options.address, static_cast<std::uint16_t>(options.port),
                                               std::move(options.scenario), &error);
  if (!server) {
    std::cerr << "mfp-device: " << error << "\n";
    return 1;
  }
  std::mutex recordMutex;
  std::ofstream record;
  if (!options.recordPath.empty()) {
    // Appending keeps earlier runs' lines in the file.
    record.open(options.recordPath, std::ios::app | std::ios::binary);
    if (!record) {
      std::cerr << "mfp-device: cannot write " << options.recordPath << "\n";
      return 1;
    }
    // Runs on each connection's thread, possibly many at once, and captures locals by reference,
    // which outlive the server because of the explicit reset below.
    server->SetRequestObserver([&](const mfpdevice::RecordedRequest& request) {
      nlohmann::json headers = nlohmann::json::array();
      // Headers go out as two-element arrays, which keeps their order and any duplicates.
      for (const auto& [key, value] : request.headers) headers.push_back({key, value});
      nlohmann::json line = {
          {"method", request.method}, {"path", request.path}, {"headers", headers}, {"body", request.body}};
      // The lock keeps concurrent requests from interleaving their lines.
      std::lock_guard lock(recordMutex);
      // The replace handler turns invalid UTF-8 in the body into replacement characters instead of
      // throwing, and the flush lets the file be read while the device runs.
      record << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
    });
  }
  // endl flushes, so a script waiting on this line sees it at once.
  std::cout << "listening on " << server->ServiceUrl() << std::endl;

  int signal = 0;
  sigwait(&stopSignals, &signal);
  // Stopping the server here, before the locals go out of scope, ensures no observer call can
  // still use the record stream or its mutex.
  server.reset();
  return 0;
}
