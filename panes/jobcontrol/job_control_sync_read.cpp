// Reading the print settings into the pane's controls.
#include <optional>
#include <string>

#include "device/credential_forms.h"
#include "framework/text_forms.h"
#include "framework/controls.h"
#include "panes/jobcontrol/hard_disk_option.h"
#include "panes/jobcontrol/job_control_handlers.h"
#include "panes/jobcontrol/job_control_locks.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "panes/jobcontrol/job_control_sync.h"
#include "platform/user/login_user.h"

namespace vantorel::jobcontrol {
namespace {

// The text a lockable field shows, and whether its lock goes on.
struct FieldSource {
  std::optional<std::string> text;
  bool locked = false;
};

// A set nibble of the remembered flags takes the remembered value (once: the nibble is
// cleared) and locks the field. Without a remembered value the settings' value is taken,
// locked when the settings' lock mask says so (also without a value when
// `lock_from_settings_always`).
FieldSource TakeFieldSource(JobControlContext& context, LockBit bit, const std::optional<std::string>& remembered,
                            std::optional<std::string> from_settings, bool lock_from_settings_always = false) {
  FieldSource source;
  // Any bit of the nibble counts, and the nibble is cleared even when no value is remembered. In
  // that case the field stays locked but shows the settings' value, and a later read goes to the
  // settings alone.
  if (context.remembered.flags & LockNibble(bit)) {
    source.locked = true;
    source.text = remembered;
    context.remembered.flags &= ~LockNibble(bit);
  }
  if (!source.text) {
    // Without a settings value the ticket's lock mask is consulted only when
    // lock_from_settings_always is set, as it is for the login name.
    if (from_settings || lock_from_settings_always) {
      if (MaskLocks(context.ticketLockMask, bit)) source.locked = true;
    }
    source.text = std::move(from_settings);
  }
  return source;
}

// A fixed-key hex form read back into text in the system encoding; empty when it is absent
// or does not decode.
std::string FromFixedKeyHex(const std::optional<std::string>& form, device::FixedKeyHexSize size) {
  if (!form || form->empty()) return {};
  const std::optional<std::string> bytes = device::ReadFixedKeyHexForm(*form, size);
  return bytes ? SystemText(*bytes) : std::string{};
}

std::string FromFixedKeyBase64(const std::optional<std::string>& form) {
  if (!form || form->empty()) return {};
  const std::optional<std::string> bytes = device::ReadFixedKeyBase64Form(*form);
  return bytes ? SystemText(*bytes) : std::string{};
}

// A plain hex form read back into text; empty when absent or malformed.
std::string FromPlainHex(const std::string* form) {
  if (!form) return {};
  const std::optional<std::string> bytes = device::ReadPlainHexForm(*form);
  return bytes ? SystemText(*bytes) : std::string{};
}

// The first login name piece alone, or the first two joined when both are non-empty.
std::optional<std::string> LoginNamePieces(const SettingsReader& settings) {
  // The pieces are "loginName11" and "loginName12". "ab" and "cd" give "abcd"; an empty first
  // piece yields "" even when the second has text.
  const std::string* first = settings.Find(std::string(kLoginNameFixedKeyKey) + "1");
  if (!first) return std::nullopt;
  const std::string* second = settings.Find(std::string(kLoginNameFixedKeyKey) + "2");
  if (!first->empty() && second && !second->empty()) return *first + *second;
  return *first;
}

void ReadRetention(JobControlContext& context, pf::PMPrintSession session, const SettingsReader& settings) {
  std::int32_t choice = 0;
  // Only the first character is mapped through kRetentionDigits: "2" gives choice 1 and "1" gives
  // choice 2, while "0" or an unknown digit leaves 0.
  if (const std::string* suspend = settings.Find(kJobSuspendKey); suspend && !suspend->empty())
    choice = kRetentionDigits.ChoiceOf(suspend->substr(0, 1)).value_or(0);
  // When talvic is false and the PPD reports no hard disk, retention is turned off whatever the
  // settings say.
  if (!context.talvic && HardDiskNotInstalled(pf::GetPPDRefFromSession(session))) choice = 0;
  pf::SetControlValue(context.controls.retentionSwitch, choice != 0 ? 1 : 0);
  // With the switch off, the radio group is still set to choice 1.
  pf::SetControlValue(context.controls.retentionChoice, choice != 0 ? choice : 1);
}

void ReadFiling(JobControlContext& context, const SettingsReader& settings) {
  // Choice 2 is the default. Only a leading '0' to '3' replaces it, so "3" selects
  // kFilingIntoFolder.
  std::int32_t choice = 2;
  if (const std::string* filing = settings.Find(kFilingKey); filing && !filing->empty()) {
    if ((*filing)[0] >= '0' && (*filing)[0] <= '3') choice = (*filing)[0] - '0';
  }
  pf::SetControlValue(context.controls.filingChoice, choice);

  // Without the folder path key the main folder is selected and selectedFolderName keeps its
  // previous text. With the key, the decoded name at position n in the list selects item 5000 + n.
  context.selectedFolderItem = kMainFolderItem;
  if (const std::string* path = settings.Find(kFolderPathKey)) {
    context.selectedFolderName = FromPlainHex(path);
    context.selectedFolderItem = kMainFolderItem + SearchSameFolderName(&context, context.selectedFolderName);
  }
}

void ReadAuthentication(JobControlContext& context, const SettingsReader& settings) {
  // Login authentication applies unless a false mode was remembered. A false Authentication flag
  // in the settings also turns it off, but a true flag cannot undo a remembered false.
  bool login = !(context.remembered.authentication && !*context.remembered.authentication);
  if (settings.Flag(kAuthenticationKey) == false) login = false;
  pf::SetControlValue(context.controls.loginAuthentication, login ? 1 : 0);
  // The two authentication radios are set opposite to each other.
  pf::SetControlValue(context.controls.userNumberAuthentication, login ? 0 : 1);
  ChangeTopRightArea(&context);
}

// PIN, password and user number: fixed-key hex forms.
void ReadSecretField(JobControlContext& context, LockBit bit, const std::optional<std::string>& remembered,
                     const SettingsReader& settings, std::string_view key, device::FixedKeyHexSize size,
                     pf::ControlRef field, pf::ControlRef lock) {
  const FieldSource source = TakeFieldSource(context, bit, remembered, settings.Get(key));
  SetFieldText(field, FromFixedKeyHex(source.text, size));
  SetLockValue(lock, source.locked);
}

void ReadLoginName(JobControlContext& context, const SettingsReader& settings) {
  const JobControlControls& c = context.controls;
  const FieldSource source = TakeFieldSource(context, kLoginNameLockBit, context.remembered.loginName,
                                             LoginNamePieces(settings), /*lock_from_settings_always=*/true);
  SetFieldText(c.loginName, FromFixedKeyBase64(source.text));
  // The unmasked copy, taken from the text just shown, is kept only while locked;
  // SaveUserPreference saves it. The masked flag always starts cleared.
  context.unmaskedLoginName.reset();
  context.loginNameMasked = false;
  if (source.locked) {
    pf::SetControlValue(c.loginNameLock, 1);
    context.unmaskedLoginName = FieldText(c.loginName);
  } else {
    pf::SetControlValue(c.loginNameLock, 0);
  }
}

// User and job name: plain texts, with a fallback when the settings have none.
void ReadNameField(JobControlContext& context, LockBit bit, const std::optional<std::string>& remembered,
                   const std::string* from_settings, const std::string& fallback, pf::ControlRef field,
                   pf::ControlRef lock) {
  // Unlike TakeFieldSource, the remembered name is used only when it exists. Otherwise the lock
  // follows the ticket's mask even if the settings hold no name.
  const bool take_remembered = (context.remembered.flags & LockNibble(bit)) && remembered;
  context.remembered.flags &= ~LockNibble(bit);
  std::string text;
  bool locked = false;
  if (take_remembered) {
    text = *remembered;
    locked = true;
  } else {
    text = FromPlainHex(from_settings);
    locked = MaskLocks(context.ticketLockMask, bit);
    // An empty decoded name, from a missing key or malformed hex, becomes the fallback.
    if (text.empty()) text = fallback;
  }
  SetFieldText(field, text);
  SetLockValue(lock, locked);
}

std::string JobNameFallback(const JobControlContext& context, pf::PMTicketRef ticket) {
  std::string job_name;
  // A non-empty job name from the ticket is preferred over the nib's default.
  if (pf::PMTicketGetCFString(ticket, 0, 0, kJobNameItem, &job_name) == pf::kPMNoError && !job_name.empty())
    return job_name;
  return context.controls.jobNameDefault;
}

void ReadFolderPassCode(JobControlContext& context, const SettingsReader& settings) {
  const FieldSource source = TakeFieldSource(context, kFolderPassCodeLockBit, context.remembered.folderPassCode,
                                             settings.Get(kFolderPassCodeFixedKeyKey));
  // The pass code goes into the context rather than a control, as the dialog's fields exist only
  // while it is open.
  context.folderPassCode = FromFixedKeyHex(source.text, device::FixedKeyHexSize::Digits32);
  context.folderPassCodeLocked = source.locked;
}

}  // namespace

// For example, "filing" becomes "vantorel.print.PrintSettings.filing".
std::string SettingsKey(std::string_view name) {
  std::string key = "vantorel.print.PrintSettings.";
  key += name;
  return key;
}

void ReadSettings(JobControlContext& context, pf::PMPrintSession session, pf::PMTicketRef ticket,
                  const pf::PPDDictionary& ppd) {
  const SettingsReader settings(ppd);
  const JobControlControls& c = context.controls;
  const RememberedValues& remembered = context.remembered;
  // The ticket's lock mask is replaced only when the settings carry holdButton; otherwise the
  // previous mask stays.
  if (const auto hold = settings.Number(kHoldButtonKey)) context.ticketLockMask = static_cast<std::uint32_t>(*hold);

  // Each field's read clears its nibble of the remembered flags, so only the first ReadSettings
  // after Initialize takes remembered values.
  ReadRetention(context, session, settings);
  ReadSecretField(context, kPinLockBit, remembered.pin, settings, kPinFixedKeyKey, device::FixedKeyHexSize::Digits32,
                  c.pin, c.pinLock);
  ReadFiling(context, settings);
  ReadAuthentication(context, settings);
  ReadLoginName(context, settings);
  ReadSecretField(context, kPasswordLockBit, remembered.password, settings, kPasswordFixedKeyKey,
                  device::FixedKeyHexSize::Digits64, c.password, c.passwordLock);
  ReadSecretField(context, kUserNumberLockBit, remembered.userNumber, settings, kUserNumberFixedKeyKey,
                  device::FixedKeyHexSize::Digits32, c.userNumber, c.userNumberLock);
  ReadNameField(context, kUserNameLockBit, remembered.userName, settings.Find(kUserNameKey),
                pf::CopyLoginUserFullName().value_or(context.controls.userNameDefault), c.userName, c.userNameLock);
  ReadNameField(context, kJobNameLockBit, remembered.jobName, settings.Find(kJobNameKey),
                JobNameFallback(context, ticket), c.jobName, c.jobNameLock);
  ReadFolderPassCode(context, settings);

  // As if the user had just clicked these controls.
  LoginNameLockBehaviour(context);
  RetentionSwitchBehaviour(context);
  FilingChoiceBehaviour(context);
}

}  // namespace vantorel::jobcontrol
