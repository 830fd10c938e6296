// Reading and writing the print settings: this printer's protocol and address from its device
// URI, the partner from the partner device URI, and the two keys the back end reads.
#include "panes/tandem/tandem_print_sync.h"

#include "device/soap_reply.h"
#include "framework/controls.h"
#include "framework/current_printer.h"
#include "framework/device_address.h"
#include "framework/settings.h"

namespace vantorel {
namespace tandem {
namespace {

// The partner's official host name from a partner device URI in the settings; none for a URI
// that is too long, not lpd or socket, or whose host does not resolve.
std::optional<std::string> PartnerOfURI(const std::string* uri) {
  if (!uri || uri->empty() || uri->size() > kPartnerURIMaxLength) return std::nullopt;
  const std::optional<DeviceURIParts> parts = SplitDeviceURI(*uri);
  if (!parts || !ProtocolOfScheme(parts->scheme)) return std::nullopt;
  return OfficialHostName(parts->host);
}

// This printer is not one tandem printing can use: off, and it cannot be turned on.
void RefuseTandem(TandemPrintContext& context) {
  context.protocol = TandemProtocol::kNone;
  context.ownAddress.reset();
  pf::SetControlValue(context.controls.checkBox, 0);
  EnableControl(context.controls.checkBox, false);
  EnableControl(context.controls.settingsButton, false);
}

// This printer's protocol and address from its device URI. Without a printer or a URI they stay
// as they were.
void ReadOwnAddress(TandemPrintContext& context, pf::PrintSession& session) {
  const std::optional<std::string> uri = CurrentDeviceURI(&session);
  if (!uri) return;
  const std::optional<DeviceURIParts> parts = SplitDeviceURI(*uri);
  const std::optional<TandemProtocol> protocol = parts ? ProtocolOfScheme(parts->scheme) : std::nullopt;
  const std::optional<std::string> address = protocol ? FirstIPv4Address(parts->host) : std::nullopt;
  if (!address) {
    RefuseTandem(context);
    return;
  }
  context.protocol = *protocol;
  context.ownAddress = *address;
  EnableControl(context.controls.checkBox, true);
  EnableControl(context.controls.settingsButton, true);
}

// The back end reads both keys whatever their state: an empty text says tandem printing is off,
// so they are stored even when empty (the settings writer would remove an empty key).
void Store(pf::PPDDictionary& ppd, std::string_view name, const std::string& value) {
  ppd[SettingsKey(name)] = IsAsciiText(value) ? value : std::string{};
}

}  // namespace

std::optional<TandemProtocol> ProtocolOfScheme(std::string_view scheme) {
  if (device::EqualsIgnoringCase(scheme, "lpd")) return TandemProtocol::kLpd;
  if (device::EqualsIgnoringCase(scheme, "socket")) return TandemProtocol::kSocket;
  return std::nullopt;
}

std::optional<std::string> PartnerDeviceURI(TandemProtocol protocol, const std::string& partner) {
  switch (protocol) {
    case TandemProtocol::kLpd: return "lpd://" + partner + "/";
    case TandemProtocol::kSocket: return "socket://" + partner + ":9100/?bidi";
    case TandemProtocol::kNone: break;
  }
  return std::nullopt;
}

}  // namespace tandem

OSStatus TandemPrintContext::ReadSettings(PaneSettings& settings) {
  tandem::ReadOwnAddress(*this, settings.session);
  const SettingsReader reader(settings.ppd);
  if (ownAddress) {
    if (std::optional<std::string> partner = tandem::PartnerOfURI(reader.Find(tandem::kPartnerURIName))) {
      partnerAddress = std::move(partner);
      pf::SetControlValue(controls.checkBox, 1);
      return kNoErr;
    }
  }
  pf::SetControlValue(controls.checkBox, 0);
  partnerAddress.reset();
  return kNoErr;
}

OSStatus TandemPrintContext::WriteSettings(PaneSettings& settings) {
  pf::PMPrinter printer = nullptr;
  const OSStatus printer_status = pf::PMSessionGetCurrentPrinter(&settings.session, &printer);
  const std::string* queue = printer_status == kNoErr ? pf::PMPrinterGetID(printer) : nullptr;
  // A printer whose protocol is unknown has no partner URI to write either.
  const std::optional<std::string> uri =
      IsOn(controls.checkBox) && partnerAddress ? tandem::PartnerDeviceURI(protocol, *partnerAddress) : std::nullopt;
  if (!uri || !queue) {
    tandem::Store(settings.ppd, tandem::kPartnerURIName, {});
    tandem::Store(settings.ppd, tandem::kQueueName, {});
    return printer_status;
  }
  tandem::Store(settings.ppd, tandem::kPartnerURIName, *uri);
  tandem::Store(settings.ppd, tandem::kQueueName, *queue);
  return kNoErr;
}

}  // namespace vantorel
