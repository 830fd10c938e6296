// Writing the pane's controls into the print settings.
#include <optional>
#include <string>

#include "device/credential_forms.h"
#include "device/spool_time.h"
#include "framework/settings.h"
#include "framework/text_byte_forms.h"
#include "framework/field_text.h"
#include "panes/jobcontrol/folder_list.h"
#include "panes/jobcontrol/job_control_locks.h"
#include "panes/jobcontrol/job_control_preferences.h"
#include "panes/jobcontrol/job_control_sync.h"

namespace vantorel::jobcontrol {
namespace {

// Byte limits the device reads.
constexpr std::size_t kDigitBytes = 8;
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

class SettingsWriter {
 public:
  SettingsWriter(pf::PPDDictionary& ppd, std::string spool_time) : ppd_(ppd), spool_time_(std::move(spool_time)) {}

  const std::string& spool_time() const { return spool_time_; }

  // An empty (or missing) value removes the key.
  void Set(std::string_view name, const std::optional<std::string>& value) {
    MyCFDictSetAsciiCStrValue(&ppd_, SettingsKey(name), value ? value->c_str() : nullptr);
  }
  void SetPieces(std::string_view name, const std::optional<std::string>& value) {
    MyMultiCFDictSetAsciiCStrValue(&ppd_, SettingsKey(name).c_str(), value ? value->c_str() : nullptr);
  }
  void Remove(std::string_view name) { ppd_.erase(SettingsKey(name)); }

  // The forms of empty bytes are empty, so the key goes.
  std::optional<std::string> FixedKeyHex(const std::string& bytes, FixedKeyHexSize size) const {
    if (bytes.empty()) return std::nullopt;
    return device::FixedKeyHexForm(bytes, size);
  }
  std::optional<std::string> FixedKeyBase64(const std::string& bytes) const {
    if (bytes.empty()) return std::nullopt;
    return device::FixedKeyBase64Form(bytes);
  }
  std::optional<std::string> SpoolKeyed(const std::string& bytes) const {
    if (bytes.empty()) return std::nullopt;
    return device::SpoolKeyedBase64Form(bytes, spool_time_);
  }

 private:
  pf::PPDDictionary& ppd_;
  std::string spool_time_;
};

std::string RetentionDigit(const JobControlControls& c) {
  if (!IsOn(c.retentionSwitch)) return "0";
  switch (pf::GetControlValue(c.retentionChoice)) {
    case 1: return "2";
    case 2: return "1";
    case 3: return "3";
    default: return "0";
  }
}

void WritePin(SettingsWriter& writer, const JobControlControls& c) {
  if (!IsOn(c.retentionSwitch) || pf::GetControlValue(c.retentionChoice) == 0) return;
  const std::string bytes = SystemBytes(FieldText(c.pin), kDigitBytes);
  if (bytes.empty()) {
    writer.Remove("jobSuspendKey");
    writer.Remove("jobSuspend2Key");
    writer.Remove("jobSuspend3Key");
    return;
  }
  writer.Set("jobSuspendKey", device::Md5HexForm(PaddedDigits(bytes) + writer.spool_time()));
  writer.Set("jobSuspend2Key", writer.FixedKeyHex(bytes, FixedKeyHexSize::Digits32));
  writer.Set("jobSuspend3Key", writer.SpoolKeyed(bytes));
}

// A chosen folder's name in each of the device's encodings; a name that does not convert whole
// leaves that key as it was.
void WriteFolderName(SettingsWriter& writer, const std::string& name) {
  std::optional<std::string> system = WholeBytes(name, pf::SystemEncoding(), kFolderNameBytes);
  if (!system) system = WholeBytes(name, pf::TextEncoding::MacJapanese, kFolderNameBytes);
  if (system) writer.Set("folderPath", device::PlainHexForm(*system));

  const std::optional<std::string> latin1 = IsCJKEncoding(pf::SystemEncoding())
                                                ? system
                                                : WholeBytes(name, pf::TextEncoding::WindowsLatin1, kFolderNameBytes);
  if (latin1) writer.Set("folderPath2", device::PlainHexForm(*latin1));

  if (const auto utf8 = WholeBytes(name, pf::TextEncoding::UTF8, kFolderNameBytes))
    writer.SetPieces("folderPath3", device::PlainHexForm(*utf8));
}

void WriteFiling(SettingsWriter& writer, const JobControlContext& context) {
  const std::int32_t choice = pf::GetControlValue(context.controls.filingChoice);
  writer.Set("filing", context.hardDiskPresent ? std::to_string(choice) : std::string("0"));
  if (choice == kFilingIntoFolder && context.selectedFolderItem > kMainFolderItem) {
    const pf::Dictionary* entry = FolderListEntry(context, context.selectedFolderItem);
    const std::string* name = entry ? FolderEntryString(*entry, kFolderName) : nullptr;
    if (name) WriteFolderName(writer, *name);
  } else if (choice == kFilingIntoFolder || choice == 2) {
    writer.Set("folderPath", device::PlainHexForm(kStandardFolderPath));
  }
}

void WriteLoginName(SettingsWriter& writer, const JobControlContext& context) {
  const JobControlControls& c = context.controls;
  const std::string name = IsOn(c.loginNameLock) ? context.unmaskedLoginName.value_or(std::string{})
                                                 : FieldText(c.loginName);
  writer.SetPieces("loginName1", writer.FixedKeyBase64(SystemBytesWithFallback(name, kLoginNameBytes)));
  writer.SetPieces("loginName0", writer.SpoolKeyed(Latin1Bytes(name, kLoginNameBytes)));
  writer.SetPieces("loginName2", writer.SpoolKeyed(Utf8Bytes(name, kLoginNameUtf8Bytes, Unconvertible::kStop)));
}

void WritePassword(SettingsWriter& writer, const JobControlControls& c) {
  const std::string password = FieldText(c.password);
  const std::string bytes = SystemBytesWithSpaces(password, kPasswordBytes);
  writer.Set("password", writer.SpoolKeyed(bytes));
  writer.Set("password2", writer.FixedKeyHex(bytes, FixedKeyHexSize::Digits64));
  writer.SetPieces("password3", writer.SpoolKeyed(Utf8Bytes(password, kPasswordUtf8Bytes)));
}

void WriteUserNumber(SettingsWriter& writer, const JobControlControls& c) {
  const std::string bytes = SystemBytes(FieldText(c.userNumber), kDigitBytes);
  // The plain form must stay ASCII; anything else would leave an earlier number behind.
  const std::string padded = PaddedDigits(bytes);
  writer.Set("userNumber", IsAsciiText(padded) ? std::optional<std::string>(padded) : std::nullopt);
  writer.Set("userNumber2", writer.FixedKeyHex(bytes, FixedKeyHexSize::Digits32));
}

// User and job name: the device shows them, so each form is plain hex; the second and third
// forms have their control characters and double quotes cleaned.
void WriteName(SettingsWriter& writer, std::string_view key, const std::string& text, std::size_t limit,
               std::size_t utf8_limit) {
  const std::string key2 = std::string(key) + "2";
  const std::string key3 = std::string(key) + "3";
  writer.Set(key, device::PlainHexForm(SystemBytesWithFallback(text, limit)));
  writer.Set(key2, device::PlainHexForm(CleanedBytes(Latin1Bytes(text, limit))));
  writer.SetPieces(key3, device::PlainHexForm(CleanedBytes(Utf8Bytes(text, utf8_limit))));
}

void WriteFolderPassCode(SettingsWriter& writer, const JobControlContext& context) {
  const std::string bytes = SystemBytes(context.folderPassCode, kDigitBytes);
  if (bytes.empty()) {
    writer.Remove("folderPassword");
    writer.Remove("folderPassword2");
    return;
  }
  writer.Set("folderPassword", device::Md5HexForm(writer.spool_time() + PaddedDigits(bytes)));
  writer.Set("folderPassword2", writer.FixedKeyHex(bytes, FixedKeyHexSize::Digits32));
}

}  // namespace

void WriteSettings(JobControlContext& context, pf::PPDDictionary& ppd, std::time_t now) {
  const JobControlControls& c = context.controls;
  // talvic devices expect a new spool-time text for every write; orvex keeps the job's first.
  SettingsWriter writer(ppd, context.talvic ? device::MakeAndStoreSpoolTime(ppd, now)
                                            : device::ReuseOrMakeSpoolTime(ppd, now));
  writer.Set("jobSuspend", RetentionDigit(c));
  WritePin(writer, c);
  if (context.talvic) {
    writer.Remove("folderPath2");
    writer.Remove("folderPath3");
  }
  WriteFiling(writer, context);
  writer.Set("Authentication", std::string(IsOn(c.loginAuthentication) ? "1" : "0"));
  WriteLoginName(writer, context);
  WritePassword(writer, c);
  WriteUserNumber(writer, c);
  WriteName(writer, "userName", FieldText(c.userName), kUserNameBytes, kUserNameUtf8Bytes);
  WriteName(writer, "jobName", FieldText(c.jobName), kJobNameBytes, kJobNameUtf8Bytes);
  WriteFolderPassCode(writer, context);
  ppd[SettingsKey("holdButton")] = std::to_string(CurrentLockMask(context));
}

}  // namespace vantorel::jobcontrol
