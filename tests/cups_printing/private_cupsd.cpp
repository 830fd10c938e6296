/*
 * Starts and drives a cupsd of the test's own. The constructor checks that cupsd is installed and
 * makes up to three Start attempts. Each attempt picks a free loopback port, lays out folders and
 * configuration through WriteConfiguration, launches cupsd in the foreground and polls the port
 * until it answers. AddQueue and WaitForJob then work against that server through lpadmin and the
 * capture folder. failure_ is cleared before each attempt and holds why the last one failed.
 */
#include "private_cupsd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace cups_test {
namespace fs = std::filesystem;
namespace {

constexpr char kCupsd[] = "/usr/sbin/cupsd";
constexpr char kSystemServerBin[] = "/usr/lib/cups";  // filters and cups-exec, read only
constexpr char kSystemDataDir[] = "/usr/share/cups";  // MIME types and conversions, read only

// A port nobody listens on now; cupsd binds it a moment later (a clash makes Start try again).
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // Binding to port 0 asks the kernel for an unused port, and getsockname reads which one it
  // chose; any failure leaves 0, which Start treats as a failure.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// Start polls this to learn when cupsd accepts TCP connections on its loopback port.
bool Answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

void MakeFolder(const fs::path& folder, fs::perms perms) {
  fs::create_directories(folder);
  // The mode is set after creation so it is exact and does not depend on the umask.
  fs::permissions(folder, perms);
}

}  // namespace

PrivateCupsd::PrivateCupsd(const fs::path& capture_backend) {
  if (!fs::exists(kCupsd)) {
    failure_ = "cupsd is not installed (scripts/install-deps.sh installs cups)";
    return;
  }
  // Each attempt takes a new port, so a clash on one port costs only that attempt.
  for (int attempt = 0; attempt < 3; ++attempt) {
    failure_.clear();
    if (Start(capture_backend)) return;
  }
}

PrivateCupsd::~PrivateCupsd() { Stop(); }

// Stop releases the ChildProcess handle; a later call, or the destructor, finds it already empty.
void PrivateCupsd::Stop() { cupsd_.reset(); }

// Unsetting LPDEST and PRINTER keeps the caller's chosen destination out of the tests; TMPDIR
// points client tools at the client-tmp folder that WriteConfiguration creates.
test_support::EnvironmentChanges PrivateCupsd::Environment() const {
  return {{"CUPS_SERVER", server()},
          {"HOME", base_.path().string()},  // no ~/.cups/lpoptions of the person running the tests
          {"LPDEST", std::nullopt},
          {"PRINTER", std::nullopt},
          {"TMPDIR", (base_.path() / "client-tmp").string()}};
}

bool PrivateCupsd::WriteConfiguration(const fs::path& capture_backend) {
  const fs::path base = base_.path();
  // Filters run as lp when cupsd runs as root: they must reach the PPD, spool and temporary files.
  const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(base, open);
  // open is 0755, so every user, lp included, can enter and read these folders.
  for (const char* folder : {"etc", "etc/ppd", "state", "cache", "log", "lib", "lib/backend", "client-tmp"}) {
    MakeFolder(base / folder, open);
  }
  MakeFolder(base / "spool", open);
  // spool/tmp is writable by all with the sticky bit, like /tmp, so files can be created there by
  // another user without anyone removing someone else's.
  MakeFolder(base / "spool" / "tmp", fs::perms::all | fs::perms::sticky_bit);
  MakeFolder(capture_folder(), fs::perms::owner_all);
  // Errors are ignored so that links left by an earlier attempt in the same base folder don't stop
  // a retry.
  for (const char* link : {"filter", "daemon", "cgi-bin", "monitor", "notifier", "driver"}) {
    std::error_code ec;
    fs::create_symlink(fs::path(kSystemServerBin) / link, base / "lib" / link, ec);
  }
  // Mode 0700: cupsd runs a back end that others may not run as root, so it can write the
  // capture folder whoever runs the tests.
  const fs::path backend = base / "lib" / "backend" / "capture";
  // overwrite_existing lets a retry copy the back end again into the same folder.
  fs::copy_file(capture_backend, backend, fs::copy_options::overwrite_existing);
  fs::permissions(backend, fs::perms::owner_all);

  std::ofstream files(base / "etc" / "cups-files.conf");
  // Every path cupsd writes lies in the scratch folder, while DataDir and DocumentRoot read the
  // system's read-only data; FileDevice No refuses file: device URIs.
  files << "ServerRoot " << (base / "etc").string() << "\n"
        << "StateDir " << (base / "state").string() << "\n"
        << "CacheDir " << (base / "cache").string() << "\n"
        << "RequestRoot " << (base / "spool").string() << "\n"
        << "TempDir " << (base / "spool" / "tmp").string() << "\n"
        << "ServerBin " << (base / "lib").string() << "\n"
        << "DataDir " << kSystemDataDir << "\n"
        << "DocumentRoot " << kSystemDataDir << "/doc-root\n"
        << "AccessLog " << (base / "log" / "access_log").string() << "\n"
        << "ErrorLog " << error_log().string() << "\n"
        << "PageLog " << (base / "log" / "page_log").string() << "\n"
        << "FileDevice No\n"
        << "Printcap " << (base / "state" / "printcap").string() << "\n";
  std::ofstream conf(base / "etc" / "cupsd.conf");
  // Listen binds only the loopback port from FreeLoopbackPort; the Limit All block has no deny
  // lines, so every request is admitted without authentication.
  conf << "Listen 127.0.0.1:" << port_ << "\n"
       << "ServerName 127.0.0.1\n"
       << "Browsing Off\n"
       << "BrowseLocalProtocols none\n"
       << "WebInterface No\n"
       << "LogLevel info\n"
       << "MaxLogSize 0\n"
       << "DefaultAuthType None\n"
       << "PreserveJobHistory Yes\n"
       << "PreserveJobFiles No\n"
       << "<Policy default>\n"
       << "  JobPrivateAccess default\n"
       << "  JobPrivateValues all\n"
       << "  SubscriptionPrivateAccess default\n"
       << "  SubscriptionPrivateValues default\n"
       << "  <Limit All>\n"
       << "    Order deny,allow\n"
       << "  </Limit>\n"
       << "</Policy>\n";
  // A failed write to either file shows as a bad stream; Start then reports that it cannot prepare
  // the folders.
  return files.good() && conf.good();
}

bool PrivateCupsd::Start(const fs::path& capture_backend) {
  port_ = FreeLoopbackPort();
  if (port_ == 0 || !WriteConfiguration(capture_backend)) {
    failure_ = "cannot prepare the server's folders in " + base_.path().string();
    return false;
  }
  const fs::path etc = base_.path() / "etc";
  cupsd_ = std::make_unique<test_support::ChildProcess>(
      std::vector<std::string>{kCupsd, "-f", "-c", (etc / "cupsd.conf").string(), "-s",
                               (etc / "cups-files.conf").string()},
      test_support::ChildOptions{.output = test_support::ChildOutput::kDiscard});
  // cupsd gets 15 seconds, polled every 50 ms; on timeout the error log goes into failure_ and the
  // child is dropped before any retry.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Answers(port_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  failure_ = "cupsd did not answer on " + server() + ":\n" + test_support::ReadFile(error_log());
  cupsd_.reset();
  return false;
}

bool PrivateCupsd::AddQueue(const std::string& name, const fs::path& ppd, bool make_default, std::string* error) {
  // -E enables the queue and accepts jobs, -v sends output to the copied capture back end with the
  // capture folder as the URI path, and -P installs the PPD; error must be non-null, and errors
  // merged into out explain the failure.
  const test_support::ChildResult added =
      test_support::RunChild({"lpadmin", "-h", server(), "-p", name, "-E", "-v", "capture:" + capture_folder().string(),
                              "-P", ppd.string()},
                             {.environment = Environment(), .output = test_support::ChildOutput::kErrorIntoOutput});
  if (added.exit_status != 0) {
    *error = "lpadmin -p " + name + ": " + added.out;
    return false;
  }
  if (make_default) {
    // The default is set by a second lpadmin call, made only once the queue exists.
    const test_support::ChildResult chosen = test_support::RunChild(
        {"lpadmin", "-h", server(), "-d", name},
        {.environment = Environment(), .output = test_support::ChildOutput::kErrorIntoOutput});
    if (chosen.exit_status != 0) {
      *error = "lpadmin -d " + name + ": " + chosen.out;
      return false;
    }
  }
  return true;
}

bool PrivateCupsd::WaitForJob(int job_id, std::chrono::milliseconds limit) const {
  // The job-N.json record written by the capture back end marks the job as done; its existence is
  // checked every 50 ms until limit passes.
  const fs::path record = capture_folder() / ("job-" + std::to_string(job_id) + ".json");
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(record)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace cups_test
