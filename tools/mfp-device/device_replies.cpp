/*
 * Builds the SOAP replies of the simulated device. OperationOfRequest finds the first element in a
 * request body that names one of three operations. ReplyDocument wraps the scenario's data for
 * that operation in a matching Response element inside a SOAP envelope. Every body starts with the
 * scenario's optional result-code. An unknown operation gets a FaultResponse whose result-code is
 * unsupported-operation.
 */
#include "tools/mfp-device/device_replies.h"

#include <regex>

namespace mfpdevice {
namespace {

// Only &, < and > are escaped. That is enough because every value is placed in element text and
// never in an attribute.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Element(std::string_view name, std::string_view text) {
  return "<" + std::string(name) + ">" + Escaped(text) + "</" + std::string(name) + ">";
}

std::string_view Bool(bool value) { return value ? "true" : "false"; }

std::string ResultCode(const Scenario& scenario) {
  return scenario.resultCode ? "      " + Element("result-code", *scenario.resultCode) + "\n" : "";
}

std::string FolderList(const Scenario& scenario) {
  std::string out = ResultCode(scenario);
  // With folders unset there is no files element at all, while an empty list gives an empty one.
  if (!scenario.folders) return out;
  out += "      <files>\n";
  for (const auto& folder : *scenario.folders) {
    out += "        <file>" + Element("name", folder.name) + Element("password", Bool(folder.password)) +
           Element("dir", Bool(folder.dir)) + "</file>\n";
  }
  return out + "      </files>\n";
}

std::string UnitList(const Scenario& scenario) {
  // The subunits element is always present, even when the scenario has no units.
  std::string out = ResultCode(scenario) + "      <subunits>\n";
  for (const auto& unit : scenario.units) {
    out += "        <subunit>\n          " + Element("device-id", unit.deviceId) + "\n          " +
           Element("name", unit.name) + "\n          " + Element("status", unit.status) +
           "\n        </subunit>\n";
  }
  return out + "      </subunits>\n";
}

std::string Partner(const Scenario& scenario) {
  std::string out = ResultCode(scenario);
  if (scenario.partnerAddress) out += "      " + Element("address", *scenario.partnerAddress) + "\n";
  return out;
}

std::string Envelope(std::string_view response, const std::string& content) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
         "  <SOAP-ENV:Body>\n"
         "    <" + std::string(response) + " xmlns=\"urn:vantorel:mfp-srv\">\n" +
         content +
         "    </" + std::string(response) + ">\n"
         "  </SOAP-ENV:Body>\n"
         "</SOAP-ENV:Envelope>\n";
}

}  // namespace

Operation OperationOfRequest(std::string_view body) {
  // An optional namespace prefix is allowed, and the name must be followed by whitespace, '/' or
  // '>'. So "<m:ListFiles>" matches but "<ListFilesX>" does not.
  static const std::regex kOperation(R"(<(?:[A-Za-z_][\w.-]*:)?(ListFiles|GetSubunitList|GetTandemPartner)[\s/>])");
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(body.begin(), body.end(), match, kOperation)) return Operation::Unknown;
  if (match[1] == "ListFiles") return Operation::ListFiles;
  if (match[1] == "GetSubunitList") return Operation::GetSubunitList;
  // The regex can capture only three names, so this is the last one.
  return Operation::GetTandemPartner;
}

std::string_view OperationName(Operation operation) {
  switch (operation) {
    case Operation::ListFiles: return "ListFiles";
    case Operation::GetSubunitList: return "GetSubunitList";
    case Operation::GetTandemPartner: return "GetTandemPartner";
    case Operation::Unknown: break;
  }
  return "Unknown";
}

std::string ReplyDocument(Operation operation, const Scenario& scenario) {
  switch (operation) {
    case Operation::ListFiles: return Envelope("ListFilesResponse", FolderList(scenario));
    case Operation::GetSubunitList: return Envelope("GetSubunitListResponse", UnitList(scenario));
    case Operation::GetTandemPartner: return Envelope("GetTandemPartnerResponse", Partner(scenario));
    case Operation::Unknown: break;
  }
  // Unknown operations fall through to a fault body in place of a Response.
  return Envelope("FaultResponse", "      " + Element("result-code", "unsupported-operation") + "\n");
}

}  // namespace mfpdevice
