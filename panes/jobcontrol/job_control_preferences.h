#pragma once
// What the pane remembers per user and per printer queue, in the preference store
// "vantorel.mfp." + queue identifier: the authentication mode and credentials (in their
// fixed-key forms), the user and job names, the locks, the device address and folder list
// for document filing, and the folder pass code. Saved at Print and at the folder dialog's
// OK, loaded at Initialize; reset when the printer's model or the store's release changes.
#include <cstdint>
#include <string>

#include "framework/preferences.h"
#include "panes/jobcontrol/job_control_pane.h"

namespace vantorel::jobcontrol {

inline constexpr char kPreferenceRelease[] = "1.01";

// Preference keys.
inline constexpr char kPrefModelName[] = "Model Name";
inline constexpr char kPrefReleaseNumber[] = "Release Number";
inline constexpr char kPrefHardDiskDrive[] = "Hard Disk Drive";
inline constexpr char kPrefAddress[] = "address";
inline constexpr char kPrefFiles[] = "files";
inline constexpr char kPrefPassCode[] = "pass code";
inline constexpr char kPrefAuthentication[] = "authentication";
inline constexpr char kPrefLoginName[] = "user login name";
inline constexpr char kPrefPassword[] = "user password";
inline constexpr char kPrefUserNumber[] = "user number";
inline constexpr char kPrefUserName[] = "user name";
inline constexpr char kPrefJobName[] = "job name";
inline constexpr char kPrefFolderPassCode[] = "folder pass code";
inline constexpr char kPrefHoldButton[] = "hold button";

inline constexpr PreferenceStamp kPreferenceStamp{kPrefModelName, kPrefReleaseNumber, kPreferenceRelease};

// Keys of one folder list entry.
inline constexpr char kFolderName[] = "name";
inline constexpr char kFolderNeedsPassCode[] = "password";
inline constexpr char kFolderIsFolder[] = "dir";
inline constexpr char kFolderAddedByUser[] = "add";

// Keeps the store when it belongs to this model and release (marking the hard disk when the
// pane allows filing); otherwise resets it for them.
void CheckPreference(JobControlContext* context);
// Loads the lock mask, the authentication mode and the values of the locked fields.
void GetUserPreference(JobControlContext* context);
// Loads the device address and the folder list (creating an empty list in the store).
void GetFolderPreference(JobControlContext* context);
// Saves every field from the controls and the lock mask; true when written to disk.
bool SaveUserPreference(JobControlContext* context);
// Saves the address and the folder list; false when there is neither.
bool SaveFolderPreference(JobControlContext* context);
bool SaveHDDPreference(JobControlContext* context, std::uint8_t flag);
// 1-based position of the folder in the folder list (letter case ignored), 0 when it is not
// there or names the main folder.
std::int32_t SearchSameFolderName(const JobControlContext* context, const std::string& name);

}  // namespace vantorel::jobcontrol
