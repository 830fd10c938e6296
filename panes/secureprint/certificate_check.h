#pragma once
// The device certificate check that the pane runs when it is left with secure printing on:
// certverify started as a child process (fork and exec, never through a shell, the host's
// standard input and output left as they are, in a process group of its own) with the arguments
// "1" (dialogs on), the device URI and the port text, and waited for on the calling thread.
// Only a normal exit with status 1 counts as trusted.
//
// The deployment configuration names the program and the time limit:
//   certverify-program     path of certverify; default: "certverify" in the folder of the
//                          running program (print-dialog's bin/)
//   certverify-time-limit  seconds (a decimal number) after which the child is ended and the
//                          device counts as not trusted; 0: no limit; default 300
#include <chrono>
#include <string>

namespace vantorel::secureprint {

inline constexpr std::size_t kCheckURIMaxLength = 1023;
inline constexpr std::size_t kCheckPortMaxLength = 7;
inline constexpr std::chrono::milliseconds kDefaultCheckTimeLimit = std::chrono::seconds(300);

inline constexpr char kCheckProgramKey[] = "certverify-program";
inline constexpr char kCheckTimeLimitKey[] = "certverify-time-limit";

struct CertificateCheck {
  std::string program;
  std::chrono::milliseconds timeLimit = kDefaultCheckTimeLimit;  // zero: no limit

  // The program and time limit of the deployment configuration (a malformed time limit gives
  // the default).
  static CertificateCheck FromConfiguration();

  // Runs the check; true only when the child exited normally with status 1. A program that
  // cannot be executed ends the child at once with status 0; a child that outlives the time
  // limit is killed with its whole process group. The URI and port are cut to 1023 and 7
  // characters.
  bool Trusts(const std::string& device_uri, const std::string& port) const;
};

}  // namespace vantorel::secureprint
