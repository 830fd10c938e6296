// Writing the pane's controls into the print settings.
#include <optional>
#include <string>

#include "device/credential_forms.h"
#include "device/spool_time.h"
#include "framework/settings.h"
#include "framework/text_forms.h"
#include "framework/controls.h"
#include "panes/jobcontrol/folder_list.h"
#include "panes/jobcontrol/job_control_locks.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "panes/jobcontrol/job_control_sync.h"

namespace vantorel::jobcontrol {
namespace {

// Byte limits the device reads.
constexpr std::size_t kDigitBytes = 8;
// Each UTF-8 limit is six times its system-encoding limit (255 × 6 = 1530, 32 × 6 = 192, 80 × 6 =
// 480), while folder names use 1530 bytes for every encoding.
constexpr std::size_t kLoginNameBytes = 255;
constexpr std::size_t kLoginNameUtf8Bytes = 1530;
constexpr std::size_t kPasswordBytes = 32;
constexpr std::size_t kPasswordUtf8Bytes = 192;
constexpr std::size_t kUserNameBytes = 32;
constexpr std::size_t kUserNameUtf8Bytes = 192;
constexpr std::size_t kJobNameBytes = 80;
constexpr std::size_t kJobNameUtf8Bytes = 480;
constexpr std::size_t kFolderNameBytes = 1530;

using device::FixedKeyHexSize;

// The settings writer with the job's spool-time text, which keys the spool-keyed forms.
class CredentialWriter : public SettingsWriter {
 public:
  // The spool-time text is fixed for the writer's life, so every keyed form written in one
  // WriteSettings call shares the same text.
  CredentialWriter(pf::PPDDictionary& ppd, std::string spool_time)
      : SettingsWriter(ppd), spool_time_(std::move(spool_time)) {}

  const std::string& spool_time() const { return spool_time_; }
  // Yields nullopt where SpoolKeyedBase64FormOrNone gives none; callers hand that optional
  // straight to Set or SetPieces.
  std::optional<std::string> SpoolKeyed(const std::string& bytes) const {
    return device::SpoolKeyedBase64FormOrNone(bytes, spool_time_);
  }

 private:
  std::string spool_time_;
};

// With the switch on, a choice value that has no entry in kRetentionDigits falls back to
// kNoRetentionDigit, the same digit as the switch being off.
std::string RetentionDigit(const JobControlControls& c) {
  if (!IsOn(c.retentionSwitch)) return std::string(kNoRetentionDigit);
  return std::string(kRetentionDigits.TextOf(pf::GetControlValue(c.retentionChoice)).value_or(kNoRetentionDigit));
}

// Leaves all three PIN keys untouched when retention is off or its choice is 0. An empty PIN
// removes them, so no stale hash outlives a cleared field.
void WritePin(CredentialWriter& writer, const JobControlControls& c) {
  if (!IsOn(c.retentionSwitch) || pf::GetControlValue(c.retentionChoice) == 0) return;
  const std::string bytes = SystemBytes(FieldText(c.pin), kDigitBytes);
  if (bytes.empty()) {
    writer.Remove(kPinMd5Key);
    writer.Remove(kPinFixedKeyKey);
    writer.Remove(kPinSpoolKeyedKey);
    return;
  }
  // The padded digits come before the spool time here, while the folder pass code puts the spool
  // time first; each order must stay as it is.
  writer.Set(kPinMd5Key, device::Md5HexForm(PaddedDigits(bytes) + writer.spool_time()));
  // The PIN's fixed-key form uses 32 hex digits, the password's 64.
  writer.Set(kPinFixedKeyKey, device::FixedKeyHexForm(bytes, FixedKeyHexSize::Digits32));
  writer.Set(kPinSpoolKeyedKey, writer.SpoolKeyed(bytes));
}

// A chosen folder's name in each of the device's encodings; a name that does not convert whole
// leaves that key as it was.
void WriteFolderName(CredentialWriter& writer, const std::string& name) {
  // The system encoding is tried first, then MacJapanese; the key is written only if one of them
  // converts the whole name within 1530 bytes.
  std::optional<std::string> system = WholeBytes(name, pf::SystemEncoding(), kFolderNameBytes);
  if (!system) system = WholeBytes(name, pf::TextEncoding::MacJapanese, kFolderNameBytes);
  if (system) writer.Set(kFolderPathKey, device::PlainHexForm(*system));

  // Under a CJK system encoding the Latin-1 key gets the same bytes as the system key, and is
  // skipped whenever those were skipped.
  const std::optional<std::string> latin1 = IsCJKEncoding(pf::SystemEncoding())
                                                ? system
                                                : WholeBytes(name, pf::TextEncoding::WindowsLatin1, kFolderNameBytes);
  if (latin1) writer.Set(kFolderPathLatin1Key, device::PlainHexForm(*latin1));

  if (const auto utf8 = WholeBytes(name, pf::TextEncoding::UTF8, kFolderNameBytes))
    writer.SetPieces(kFolderPathUtf8Key, device::PlainHexForm(*utf8));
}

// Without a hard disk the filing key is "0", but the folder path below still follows the control's
// choice.
void WriteFiling(CredentialWriter& writer, const JobControlContext& context) {
  const std::int32_t choice = pf::GetControlValue(context.controls.filingChoice);
  writer.Set(kFilingKey, context.hardDiskPresent ? std::to_string(choice) : std::string("0"));
  // Only items after the main folder look up a list entry; a missing entry or name writes no
  // folder path at all.
  if (choice == kFilingIntoFolder && context.selectedFolderItem > kMainFolderItem) {
    const pf::Dictionary* entry = FolderListEntry(context, context.selectedFolderItem);
    const std::string* name = entry ? FolderEntryString(*entry, kFolderName) : nullptr;
    if (name) WriteFolderName(writer, *name);
  } else if (choice == kFilingIntoFolder || choice == 2) {
    writer.Set(kFolderPathKey, device::PlainHexForm(kStandardFolderPath));
  }
}

void WriteLoginName(CredentialWriter& writer, const JobControlContext& context) {
  const JobControlControls& c = context.controls;
  // With the lock on, the field shows a mask, so the kept unmasked name is written, or empty text
  // when none is kept.
  const std::string name = IsOn(c.loginNameLock) ? context.unmaskedLoginName.value_or(std::string{})
                                                 : FieldText(c.loginName);
  writer.SetPieces(kLoginNameFixedKeyKey,
                   device::FixedKeyBase64FormOrNone(SystemBytesWithFallback(name, kLoginNameBytes)));
  writer.SetPieces(kLoginNameLatin1Key, writer.SpoolKeyed(Latin1Bytes(name, kLoginNameBytes)));
  // The UTF-8 form passes Unconvertible::kStop, unlike the password's UTF-8 form.
  writer.SetPieces(kLoginNameUtf8Key, writer.SpoolKeyed(Utf8Bytes(name, kLoginNameUtf8Bytes, Unconvertible::kStop)));
}

void WritePassword(CredentialWriter& writer, const JobControlControls& c) {
  const std::string password = FieldText(c.password);
  // The same bytes feed both the spool-keyed and fixed-key forms; the UTF-8 form starts again from
  // the raw text.
  const std::string bytes = SystemBytesWithSpaces(password, kPasswordBytes);
  writer.Set(kPasswordKey, writer.SpoolKeyed(bytes));
  writer.Set(kPasswordFixedKeyKey, device::FixedKeyHexForm(bytes, FixedKeyHexSize::Digits64));
  writer.SetPieces(kPasswordUtf8Key, writer.SpoolKeyed(Utf8Bytes(password, kPasswordUtf8Bytes)));
}

void WriteUserNumber(CredentialWriter& writer, const JobControlControls& c) {
  const std::string bytes = SystemBytes(FieldText(c.userNumber), kDigitBytes);
  // The plain form must stay ASCII; anything else would leave an earlier number behind.
  const std::string padded = PaddedDigits(bytes);
  // A non-ASCII padded number passes nullopt rather than the padded text.
  writer.Set(kUserNumberKey, IsAsciiText(padded) ? std::optional<std::string>(padded) : std::nullopt);
  writer.Set(kUserNumberFixedKeyKey, device::FixedKeyHexForm(bytes, FixedKeyHexSize::Digits32));
}

// User and job name: the device shows them, so each form is plain hex; the second and third
// forms have their control characters and double quotes cleaned.
void WriteName(CredentialWriter& writer, std::string_view key, const std::string& text, std::size_t limit,
               std::size_t utf8_limit) {
  // Derived keys: for a key K the three forms go to K, K2 and K3.
  const std::string key2 = std::string(key) + "2";
  const std::string key3 = std::string(key) + "3";
  writer.Set(key, device::PlainHexForm(SystemBytesWithFallback(text, limit)));
  writer.Set(key2, device::PlainHexForm(CleanedBytes(Latin1Bytes(text, limit))));
  writer.SetPieces(key3, device::PlainHexForm(CleanedBytes(Utf8Bytes(text, utf8_limit))));
}

// Unlike the PIN, this runs whatever the retention switch says, and has no spool-keyed form.
void WriteFolderPassCode(CredentialWriter& writer, const JobControlContext& context) {
  const std::string bytes = SystemBytes(context.folderPassCode, kDigitBytes);
  if (bytes.empty()) {
    writer.Remove(kFolderPassCodeMd5Key);
    writer.Remove(kFolderPassCodeFixedKeyKey);
    return;
  }
  writer.Set(kFolderPassCodeMd5Key, device::Md5HexForm(writer.spool_time() + PaddedDigits(bytes)));
  writer.Set(kFolderPassCodeFixedKeyKey, device::FixedKeyHexForm(bytes, FixedKeyHexSize::Digits32));
}

}  // namespace

// One spool-time text is made or reused before any key is written, then each group of keys is
// written in turn.
void WriteSettings(JobControlContext& context, pf::PPDDictionary& ppd, std::time_t now) {
  const JobControlControls& c = context.controls;
  // talvic devices expect a new spool-time text for every write; orvex keeps the job's first.
  CredentialWriter writer(ppd, context.talvic ? device::MakeAndStoreSpoolTime(ppd, now)
                                              : device::ReuseOrMakeSpoolTime(ppd, now));
  writer.Set(kJobSuspendKey, RetentionDigit(c));
  WritePin(writer, c);
  // Runs before WriteFiling, so on talvic devices these two keys hold only what this call writes,
  // never a value left from an earlier write.
  if (context.talvic) {
    writer.Remove(kFolderPathLatin1Key);
    writer.Remove(kFolderPathUtf8Key);
  }
  WriteFiling(writer, context);
  writer.SetFlag(kAuthenticationKey, IsOn(c.loginAuthentication));
  WriteLoginName(writer, context);
  WritePassword(writer, c);
  WriteUserNumber(writer, c);
  WriteName(writer, kUserNameKey, FieldText(c.userName), kUserNameBytes, kUserNameUtf8Bytes);
  WriteName(writer, kJobNameKey, FieldText(c.jobName), kJobNameBytes, kJobNameUtf8Bytes);
  WriteFolderPassCode(writer, context);
  // The lock state of all fields is stored as one number in decimal text.
  writer.Set(kHoldButtonKey, std::to_string(CurrentLockMask(context)));
}

}  // namespace vantorel::jobcontrol
