// Reading the print settings into the controls and writing them back. The remembered values
// are taken instead of the settings once after Initialize, when the lock was on at the last close.
#include "panes/secureprint/secure_print_sync.h"

#include <string>

#include "framework/controls.h"
#include "framework/settings.h"
#include "panes/secureprint/secure_print_pane.h"

namespace vantorel {

void SecurePrintContext::ReadSettings(PaneSettings& ticket) {
  using namespace secureprint;
  const SettingsReader settings(ticket.ppd);
  const SecurePrintControls& c = controls;
  if (const auto hold = settings.Number(kHoldButtonKey)) ticketHold = static_cast<std::int32_t>(*hold);
  const bool take_remembered = (remembered.hold & kHoldBits) != 0;

  bool locked = false;
  if (uriClass.portEditable) {
    const std::string* ticket_port = settings.Find(kPortNumberKey);
    if (take_remembered && remembered.port) {
      SetFieldText(c.portField, *remembered.port);
      locked = true;
    } else {
      if (ticket_port)
        SetFieldText(c.portField, *ticket_port);
      else if (uriClass.defaultPort != 0)
        SetFieldText(c.portField, std::to_string(uriClass.defaultPort));
      locked = take_remembered || (ticket_port && (ticketHold & kHoldBits) != 0);
    }
  }

  if (uriClass.securePossible) {
    bool on = false;
    if (take_remembered && remembered.securePrint) {
      on = *remembered.securePrint;
    } else if (const std::string* value = settings.Find(kSecurePrintKey)) {
      on = !value->empty() && value->front() != '0';
    }
    // Set directly: reading the settings does not turn a port 631 into 443.
    pf::SetControlValue(c.checkBox, on ? 1 : 0);
  }
  // The handler brings padlock and enabled states in line with the lock.
  SetValueRunningHandlers(c.lockButton, locked);
  remembered.hold &= ~kHoldBits;
}

void SecurePrintContext::WriteSettings(PaneSettings& ticket) {
  using namespace secureprint;
  const SecurePrintControls& c = controls;
  SettingsWriter settings(ticket.ppd);
  settings.SetFlag(kSecurePrintKey, IsOn(c.checkBox));
  // The port the pane shows, or none: an empty or disabled field removes a port the settings
  // brought, which would otherwise still reach the job.
  settings.Set(kPortNumberKey, uriClass.portEditable ? FieldText(c.portField) : std::string());
  settings.Set(kHoldButtonKey, std::string(IsOn(c.lockButton) ? kHoldLockedValue : "0"));
}

}  // namespace vantorel
