// Secret job options and other local users: which keys are secret, whether /proc hides other
// users' command lines, whether the print server is on this machine, and the warning made of it.
#include <gtest/gtest.h>

#include "framework/secret_settings.h"
#include "host/cups_job.h"

namespace {

using vantorel::host::CupsJob;

// A bare "password" is not secret because it lacks the settings prefix; jobSuspend alone is not
// secret while jobSuspend2Key is.
TEST(SecretSettings, CredentialFormsAndTheirPiecesAreSecretOtherKeysNot) {
  const std::pair<const char*, bool> cases[] = {
      {"vantorel.print.PrintSettings.spoolTime", true},
      {"vantorel.print.PrintSettings.loginName11", true},
      {"vantorel.print.PrintSettings.password2", true},
      {"vantorel.print.PrintSettings.password31", true},
      {"vantorel.print.PrintSettings.jobSuspend2Key", true},
      {"vantorel.print.PrintSettings.bc.subCode2", true},
      {"vantorel.print.PrintSettings.jobName34", true},
      {"vantorel.print.PrintSettings.jobSuspend", false},  // retention on or off
      {"vantorel.print.PrintSettings.holdButton", false},
      {"ARCMode", false},
      {"password", false},  // not a settings key of the device
  };
  // The key is streamed into the failure message so a broken case is named even though one test
  // loops over all of them.
  for (const auto& [key, secret] : cases) EXPECT_EQ(vantorel::IsSecretSettingsKey(key), secret) << key;
}

TEST(JobExposure, ProcHidesOtherUsersOnlyWithHidepidInvisible) {
  // Each text is in the format of /proc/mounts. Only hidepid=invisible or hidepid=2 on the /proc
  // mount point counts as hiding. A later /proc line overrides an earlier one, a proc mount
  // elsewhere is ignored, and empty text counts as showing.
  const std::pair<const char*, bool> cases[] = {
      {"sysfs /sys sysfs rw 0 0\nproc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n", true},
      {"proc /proc proc rw,nosuid,hidepid=invisible 0 0\n", false},
      {"proc /proc proc rw,hidepid=2,gid=4 0 0", false},
      {"proc /proc proc rw,hidepid=1 0 0\n", true},  // hides only the details, not the command lines' owners
      {"proc /proc proc rw,hidepid=2 0 0\nproc /proc proc rw 0 0\n", true},  // the later mount counts
      {"proc /srv/proc proc rw,hidepid=2 0 0\n", true},
      {"", true},
  };
  for (const auto& [mounts, shows] : cases) EXPECT_EQ(vantorel::host::ProcShowsOtherUsersProcesses(mounts), shows) << mounts;
}

TEST(JobExposure, LocalServersAreSocketsLocalhostAndLoopback) {
  // Unix socket paths, localhost and any 127.x.x.x or [::1] address count as local, with or
  // without a port; a host name that only begins with localhost does not.
  for (const char* local : {"/run/cups/cups.sock", "localhost:631", "127.0.0.1:8631", "[::1]:631", "127.4.5.6"}) {
    EXPECT_TRUE(vantorel::host::IsLocalPrintServer(local)) << local;
  }
  for (const char* remote : {"printhost:631", "10.1.2.3:631", "[2001:db8::1]:631", "localhost.example:631"}) {
    EXPECT_FALSE(vantorel::host::IsLocalPrintServer(remote)) << remote;
  }
}

// A warning needs all three conditions: a secret option, a local server and a /proc that shows
// other users. Dropping any one of them gives none.
TEST(JobExposure, WarnsOnlyForSecretOptionsToALocalServerThatShowsThem) {
  CupsJob secret;
  secret.options = {{"ARCMode", "Gray"}, {"vantorel.print.PrintSettings.password2", "value"}};
  CupsJob plain;
  plain.options = {{"ARCMode", "Gray"}, {"vantorel.print.PrintSettings.jobSuspend", "1"}};
  const char* shows = "proc /proc proc rw 0 0\n";
  const char* hides = "proc /proc proc rw,hidepid=invisible 0 0\n";
  const auto warning = vantorel::host::JobExposureWarning(secret, "localhost:631", shows);
  ASSERT_TRUE(warning);
  EXPECT_NE(warning->find("hidepid=invisible"), std::string::npos);
  // The warning names the remedy but must never quote a secret option's value.
  EXPECT_EQ(warning->find("value"), std::string::npos);
  EXPECT_FALSE(vantorel::host::JobExposureWarning(secret, "localhost:631", hides));
  EXPECT_FALSE(vantorel::host::JobExposureWarning(secret, "printhost:631", shows));
  EXPECT_FALSE(vantorel::host::JobExposureWarning(plain, "localhost:631", shows));
}

}  // namespace
