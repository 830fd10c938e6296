#pragma once
// A CUPS server of the test's own: cupsd in the foreground on 127.0.0.1 at a free port, with its
// configuration, spool, state, cache and logs in a scratch folder (the system's cupsd, /etc/cups
// and /var/spool/cups are never used), its back end folder holding only cups-capture, stopped
// when the object goes. Job options are private to their owner (JobPrivateValues all). Works as
// root (cupsd then runs its filters as lp, so the folders are open to it) and as another user.
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace cups_test {

class PrivateCupsd {
 public:
  // `capture_backend`: the built cups-capture program.
  explicit PrivateCupsd(const std::filesystem::path& capture_backend);
  ~PrivateCupsd();
  PrivateCupsd(const PrivateCupsd&) = delete;
  PrivateCupsd& operator=(const PrivateCupsd&) = delete;

  // Empty when it runs; else why not (cupsd missing, did not start).
  const std::string& failure() const { return failure_; }
  // "127.0.0.1:PORT", for CUPS_SERVER.
  std::string server() const { return "127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  // Where the capture back end of every queue writes its job-N.json and job-N.data.
  std::filesystem::path capture_folder() const { return base_.path() / "capture"; }
  std::filesystem::path error_log() const { return base_.path() / "log" / "error_log"; }
  // What the tests run print-dialog and the CUPS tools with: this server, and no user lpoptions.
  test_support::EnvironmentChanges Environment() const;

  // lpadmin: queue `name` with the PPD, accepting and enabled, printing to the capture back end.
  bool AddQueue(const std::string& name, const std::filesystem::path& ppd, bool make_default, std::string* error);
  // Stops the server now (a stopped server's errors are tested).
  void Stop();

  // Waits until the capture back end has written job `job_id` (or the time runs out).
  bool WaitForJob(int job_id, std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

 private:
  bool Start(const std::filesystem::path& capture_backend);
  bool WriteConfiguration(const std::filesystem::path& capture_backend);

  test_support::ScratchFolder base_;
  int port_ = 0;
  std::unique_ptr<test_support::ChildProcess> cupsd_;
  std::string failure_;
};

}  // namespace cups_test
