#pragma once
// Synchronisation between the pane's controls and the print settings' PPD dictionary. The
// printer's back end and the device read these keys, so names, value forms, byte limits and
// encodings are fixed.
#include <ctime>
#include <string>
#include <string_view>

#include "framework/settings.h"
#include "panes/jobcontrol/job_control_pane.h"
#include "platform/printing/print_session.h"

namespace vantorel::jobcontrol {

// Names of the settings keys (framework/settings.h adds the prefix). Long values are written in
// numbered pieces (a trailing 1, 2, ...).
inline constexpr char kHoldButtonKey[] = "holdButton";
inline constexpr char kJobSuspendKey[] = "jobSuspend";
inline constexpr char kPinMd5Key[] = "jobSuspendKey";
inline constexpr char kPinFixedKeyKey[] = "jobSuspend2Key";
inline constexpr char kPinSpoolKeyedKey[] = "jobSuspend3Key";
inline constexpr char kFilingKey[] = "filing";
inline constexpr char kFolderPathKey[] = "folderPath";
inline constexpr char kFolderPathLatin1Key[] = "folderPath2";
inline constexpr char kFolderPathUtf8Key[] = "folderPath3";
inline constexpr char kAuthenticationKey[] = "Authentication";
inline constexpr char kLoginNameLatin1Key[] = "loginName0";
inline constexpr char kLoginNameFixedKeyKey[] = "loginName1";
inline constexpr char kLoginNameUtf8Key[] = "loginName2";
inline constexpr char kPasswordKey[] = "password";
inline constexpr char kPasswordFixedKeyKey[] = "password2";
inline constexpr char kPasswordUtf8Key[] = "password3";
inline constexpr char kUserNumberKey[] = "userNumber";
inline constexpr char kUserNumberFixedKeyKey[] = "userNumber2";
inline constexpr char kUserNameKey[] = "userName";  // and "userName2", "userName3"
inline constexpr char kJobNameKey[] = "jobName";    // and "jobName2", "jobName3"
inline constexpr char kFolderPassCodeMd5Key[] = "folderPassword";
inline constexpr char kFolderPassCodeFixedKeyKey[] = "folderPassword2";

// The retention choice (radio group 210) and the digit the device reads; 0 is no retention.
inline constexpr ChoiceMap kRetentionDigits{std::array{ChoiceText{1, "2"}, ChoiceText{2, "1"}, ChoiceText{3, "3"}}};
inline constexpr std::string_view kNoRetentionDigit = "0";

inline constexpr char kStandardFolderPath[] = "*standard";  // the device's main folder
inline constexpr char kJobNameItem[] = "com.apple.print.JobInfo.PMJobName";

// Sets the controls from the print settings. The remembered values of locked fields are
// taken instead, once after Initialize.
void ReadSettings(JobControlContext& context, pf::PMPrintSession session, pf::PMTicketRef ticket,
                  const pf::PPDDictionary& ppd);

// Writes the controls into the print settings; `now` dates a new spool-time text.
void WriteSettings(JobControlContext& context, pf::PPDDictionary& ppd, std::time_t now);

}  // namespace vantorel::jobcontrol
