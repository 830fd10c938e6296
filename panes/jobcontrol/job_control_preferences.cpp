// The user's remembered values. Credentials are kept only in their fixed-key forms; the store
// is the user's private preference file (mode 0600).
#include "panes/jobcontrol/job_control_preferences.h"

#include <optional>
#include <string>

#include "device/credential_forms.h"
#include "device/zero_ended.h"
#include "framework/preferences.h"
#include "framework/text_forms.h"
#include "framework/controls.h"
#include "panes/jobcontrol/folder_list.h"
#include "panes/jobcontrol/folder_name_match.h"
#include "panes/jobcontrol/job_control_locks.h"

namespace vantorel::jobcontrol {
namespace {

// Byte limits on each field's system-encoded text before its stored form is made. The PIN, for
// example, is cut to 16 bytes and then written as a 32-digit fixed-key hex form.
constexpr std::size_t kPinPrefBytes = 16;
constexpr std::size_t kLoginNamePrefBytes = 255;
constexpr std::size_t kPasswordPrefBytes = 32;
constexpr std::size_t kUserNumberPrefBytes = 16;
constexpr std::size_t kFolderPassCodePrefBytes = 255;

using device::FixedKeyHexSize;

PanePreferences Store(const JobControlContext& context) { return PanePreferences(context.preferenceDomain); }

// The stored form of a credential; "" for an empty value (or without the fixed key).
std::string HexForm(const std::string& bytes, FixedKeyHexSize size) {
  // A missing form is stored as "". Every save therefore overwrites the earlier value instead of
  // leaving it in place.
  return device::FixedKeyHexForm(bytes, size).value_or(std::string{});
}

}  // namespace

void CheckPreference(JobControlContext* context) {
  // A null context does nothing here, and the other functions below likewise return early or
  // report false for it.
  if (!context) return;
  PanePreferences store = Store(*context);
  // The stamp compares the stored model name and release with context->modelName and
  // kPreferenceRelease. When either differs, the lambda resets the store: no hard disk, no
  // address, folder list or PIN, login authentication on, and every remembered name, credential
  // and the lock mask removed.
  CheckPreferenceStamp(store, kPreferenceStamp, context->modelName, true, [](PanePreferences& reset) {
    reset.Set(kPrefHardDiskDrive, false);
    reset.Remove({kPrefAddress, kPrefFiles, kPrefPassCode});
    reset.Set(kPrefAuthentication, true);
    reset.Remove({kPrefLoginName, kPrefPassword, kPrefUserName, kPrefUserNumber, kPrefJobName, kPrefFolderPassCode,
                  kPrefHoldButton});
  });
  // Written out (again, after a reset) whether or not the hard disk is marked.
  if (context->hardDiskPresent) store.Set(kPrefHardDiskDrive, true);
  store.Synchronize();
}

void GetUserPreference(JobControlContext* context) {
  if (!context) return;
  const PanePreferences store = Store(*context);
  const std::optional<std::int64_t> hold = store.GetInteger(kPrefHoldButton);
  // Without a stored lock mask nothing is loaded and remembered keeps its values. A store just
  // reset by CheckPreference has no "hold button" key, so it yields none.
  if (!hold) return;
  RememberedValues& remembered = context->remembered;
  // The stored integer goes through int32 to uint32, the reverse of SaveUserPreference's cast, so
  // a mask with its top bit set comes back whole: a stored -1 becomes 0xFFFFFFFF.
  remembered.flags = static_cast<std::uint32_t>(static_cast<std::int32_t>(*hold));
  remembered.authentication = store.GetBool(kPrefAuthentication);
  // Only fields that the mask locks get their stored forms. These stay encoded until ReadSettings
  // decodes them.
  auto load = [&](LockBit bit, const char* key, std::optional<std::string>& into) {
    if (MaskLocks(remembered.flags, bit)) into = store.GetString(key);
  };
  // The PIN lives under the "pass code" key; the folder pass code has its own key.
  load(kPinLockBit, kPrefPassCode, remembered.pin);
  load(kLoginNameLockBit, kPrefLoginName, remembered.loginName);
  load(kPasswordLockBit, kPrefPassword, remembered.password);
  load(kUserNameLockBit, kPrefUserName, remembered.userName);
  load(kJobNameLockBit, kPrefJobName, remembered.jobName);
  load(kFolderPassCodeLockBit, kPrefFolderPassCode, remembered.folderPassCode);
  load(kUserNumberLockBit, kPrefUserNumber, remembered.userNumber);
}

void GetFolderPreference(JobControlContext* context) {
  if (!context) return;
  PanePreferences store = Store(*context);
  context->deviceAddress = store.GetString(kPrefAddress);
  auto files = store.Get(kPrefFiles);
  // With no folder list in the store, an empty array is written, synced and read back so the key
  // exists afterwards. If the value still isn't an array, folderList is cleared.
  if (!files) {
    store.Set(kPrefFiles, pf::Array{});
    store.Synchronize();
    files = store.Get(kPrefFiles);
  }
  if (files && files->AsArray())
    context->folderList = *files->AsArray();
  else
    context->folderList.reset();
}

bool SaveUserPreference(JobControlContext* context) {
  if (!context) return false;
  const JobControlControls& c = context->controls;
  PanePreferences store = Store(*context);
  store.Set(kPrefPassCode, HexForm(SystemBytes(FieldText(c.pin), kPinPrefBytes), FixedKeyHexSize::Digits32));
  store.Set(kPrefAuthentication, IsOn(c.loginAuthentication));
  // With the login name lock on, the unmasked copy made in ReadSettings is saved in place of the
  // field's text. When that copy is absent, nothing is written and the stored login name stays.
  const std::optional<std::string> login_name =
      IsOn(c.loginNameLock) ? context->unmaskedLoginName : std::optional<std::string>(FieldText(c.loginName));
  if (login_name) {
    // After the 255-byte limit, UpToZero trims the bytes. The login name alone takes the base64
    // fixed-key form; the other credentials use hex forms.
    const std::string bytes(device::UpToZero(SystemBytes(*login_name, kLoginNamePrefBytes)));
    store.Set(kPrefLoginName, device::FixedKeyBase64Form(bytes).value_or(std::string{}));
  }
  // The password takes a 64-digit form for its 32 bytes; the PIN and user number take 32-digit
  // forms.
  store.Set(kPrefPassword,
            HexForm(SystemBytes(FieldText(c.password), kPasswordPrefBytes), FixedKeyHexSize::Digits64));
  store.Set(kPrefUserNumber,
            HexForm(SystemBytes(FieldText(c.userNumber), kUserNumberPrefBytes), FixedKeyHexSize::Digits32));
  store.Set(kPrefUserName, FieldText(c.userName));
  store.Set(kPrefJobName, FieldText(c.jobName));
  // The folder pass code comes from the context, not a control. It is encoded as ASCII, stopping
  // at the first character that won't convert.
  store.Set(kPrefFolderPassCode,
            HexForm(EncodeLimited(context->folderPassCode, pf::TextEncoding::ASCII, kFolderPassCodePrefBytes,
                                  Unconvertible::kStop),
                    FixedKeyHexSize::Digits32));
  // Stored as a signed 32-bit value widened to 64 bits, which GetUserPreference reverses.
  store.Set(kPrefHoldButton, static_cast<std::int64_t>(static_cast<std::int32_t>(CurrentLockMask(*context))));
  return store.Synchronize();
}

bool SaveFolderPreference(JobControlContext* context) {
  // Returns false without opening the store when there is neither an address nor a folder list.
  if (!context || (!context->deviceAddress && !context->folderList)) return false;
  PanePreferences store = Store(*context);
  if (context->deviceAddress) store.Set(kPrefAddress, *context->deviceAddress);
  if (context->folderList) store.Set(kPrefFiles, *context->folderList);
  store.Set(kPrefHardDiskDrive, true);  // a device that lists folders has its hard disk
  return store.Synchronize();
}

bool SaveHDDPreference(JobControlContext* context, std::uint8_t flag) {
  if (!context) return false;
  PanePreferences store = Store(*context);
  // Any non-zero flag marks the hard disk present.
  store.Set(kPrefHardDiskDrive, flag != 0);
  return store.Synchronize();
}

std::int32_t SearchSameFolderName(const JobControlContext* context, const std::string& name) {
  if (!context || name.empty()) return 0;
  // A match with the main folder returns 0, just like no match, so ReadFiling's kMainFolderItem +
  // 0 selects the main folder.
  if (context->mainFolderName && FolderNamesMatch(name, *context->mainFolderName)) return 0;
  if (!context->folderList) return 0;
  // Every entry is counted, even one that isn't a dictionary or has no name, so the result stays
  // the entry's 1-based index. A match in the third entry returns 3, which becomes item 5003.
  std::int32_t position = 0;
  for (const pf::Value& entry : *context->folderList) {
    ++position;
    const pf::Dictionary* folder = entry.AsDictionary();
    const std::string* folder_name = folder ? FolderEntryString(*folder, kFolderName) : nullptr;
    if (folder_name && FolderNamesMatch(*folder_name, name)) return position;
  }
  return 0;
}

}  // namespace vantorel::jobcontrol
