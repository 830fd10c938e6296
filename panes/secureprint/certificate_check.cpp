#include "panes/secureprint/certificate_check.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/config.h"

namespace vantorel::secureprint {
namespace {

constexpr char kProgramName[] = "certverify";
constexpr char kDialogsOn[] = "1";
constexpr std::chrono::milliseconds kPollInterval{10};

// certverify beside the running program; the bare name when that folder cannot be had.
std::string ProgramBesideExecutable() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return kProgramName;
  return (self.parent_path() / kProgramName).string();
}

std::optional<std::chrono::milliseconds> ParseSeconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double seconds = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(seconds) || seconds < 0 || seconds > 86400.0)
    return std::nullopt;
  return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}

// Waits for the child; nullopt when it had to be killed at the time limit (or cannot be waited
// for). The child leads a process group of its own, and the whole group is killed: what it
// started goes with it.
std::optional<int> WaitForChild(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, limit.count() == 0 ? 0 : WNOHANG);
    if (done == pid) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (done == 0 && std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);  // the child is not reaped yet, so the group is still its own
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    if (done == 0) std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace

CertificateCheck CertificateCheck::FromConfiguration() {
  const pf::Config& config = pf::DeploymentConfig();
  CertificateCheck check;
  const std::optional<std::string> program = config.Get(kCheckProgramKey);
  check.program = program && !program->empty() ? *program : ProgramBesideExecutable();
  if (const std::optional<std::string> limit = config.Get(kCheckTimeLimitKey))
    check.timeLimit = ParseSeconds(*limit).value_or(kDefaultCheckTimeLimit);
  return check;
}

bool CertificateCheck::Trusts(const std::string& device_uri, const std::string& port) const {
  // Everything the child needs is made before fork: after it only execv and _exit run.
  std::string uri_argument = device_uri.substr(0, kCheckURIMaxLength);
  std::string port_argument = port.substr(0, kCheckPortMaxLength);
  std::string program_path = program;
  std::string mode = kDialogsOn;
  std::vector<char*> argv = {program_path.data(), mode.data(), uri_argument.data(), port_argument.data(), nullptr};

  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::setpgid(0, 0);
    ::execv(program_path.c_str(), argv.data());
    ::_exit(0);  // a program that cannot be executed: not trusted
  }
  ::setpgid(pid, pid);  // here too, so the group exists before the time limit can end it
  const std::optional<int> status = WaitForChild(pid, timeLimit);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 1;
}

}  // namespace vantorel::secureprint
