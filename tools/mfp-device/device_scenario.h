#pragma once
// How the simulated device answers: what its replies say and how it delivers them.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mfpdevice {

struct Folder {
  std::string name;
  bool password = false;  // a pass code is needed to file into it
  bool dir = true;        // the entry is a folder
};

struct Unit {
  std::string deviceId;
  std::string name;    // "Data Security Kit" for the security kit
  std::string status;  // "open" when the unit is installed and usable
};

struct Scenario {
  // Reply content. An absent value leaves its element out of the reply.
  std::optional<std::string> resultCode = "OK";
  std::optional<std::vector<Folder>> folders = std::vector<Folder>{};
  std::vector<Unit> units;
  std::optional<std::string> partnerAddress;

  // Delivery.
  int httpStatus = 200;
  std::optional<std::string> body;  // sent instead of the SOAP reply (garbage, empty body)
  int firstByteDelayMs = 0;         // before the status line
  int chunkDelayMs = 0;             // before every body piece after the first
  std::size_t chunkSize = 0;        // body pieces; 0 sends the body in one piece
  bool chunked = false;             // Transfer-Encoding: chunked instead of Content-Length
  std::optional<std::size_t> resetAfterBytes;  // reset the connection after so many body bytes
  std::optional<int> redirectStatus;           // first answer a redirect to the moved service path
  std::optional<std::string> redirectHost;     // in-process only: redirect to this host instead
  std::optional<std::string> redirectLocation; // in-process only: the Location header, as given

  // In-process use only: called before body piece `index` is sent and may block to pace it.
  std::function<void(std::size_t index)> beforePiece;
};

// Reads a scenario from JSON text (keys as in the README); nullopt with *error on bad input.
std::optional<Scenario> ScenarioFromJson(const std::string& text, std::string* error);

// Parses "name[:password][:file]"; a folder is a folder unless ":file" is given.
std::optional<Folder> FolderFromSpec(const std::string& spec, std::string* error);
// Parses "device-id:name:status".
std::optional<Unit> UnitFromSpec(const std::string& spec, std::string* error);

}  // namespace mfpdevice
