// cups-capture: a CUPS back end that writes what it receives into a folder instead of a device.
//
// Device URI: "capture:/absolute/folder". For each job N it writes, in this order,
//   job-N.data   the document bytes as the filters handed them over (argv[6] or standard input)
//   job-N.json   {"argv": [...], "device_uri": ..., "options": {name: value, ...}}
// each made under a temporary name and renamed, so a reader that sees job-N.json sees both
// whole. Both files are mode 0600: the options carry the job's credential forms.
// Run without arguments it reports its device class for lpinfo, as every back end does.
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr int kBackendOk = 0;      // CUPS_BACKEND_OK
constexpr int kBackendFailed = 1;  // CUPS_BACKEND_FAILED
constexpr char kScheme[] = "capture:";

void Report(const std::string& message) { std::fprintf(stderr, "ERROR: cups-capture: %s\n", message.c_str()); }

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Copies `in` into `path` through a temporary file renamed at the end.
bool SaveFile(const std::string& path, int in, const std::string* text) {
  const std::string temporary = path + ".part";
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    Report("cannot write " + temporary + ": " + std::strerror(errno));
    return false;
  }
  bool ok = true;
  if (text) {
    ok = WriteAll(out, text->data(), text->size());
  } else {
    char buffer[65536];
    for (;;) {
      const ssize_t got = ::read(in, buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) {
        ok = false;
        break;
      }
    }
  }
  ok = ::close(out) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    Report("cannot write " + path + ": " + std::strerror(errno));
    ::unlink(temporary.c_str());
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    std::printf("direct capture \"Unknown\" \"Capture to a folder (cups-capture)\"\n");
    return kBackendOk;
  }
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "Usage: %s job-id user title copies options [file]\n", argv[0]);
    return kBackendFailed;
  }
  const char* uri_variable = std::getenv("DEVICE_URI");
  const std::string uri = uri_variable ? uri_variable : argv[0];
  if (uri.rfind(kScheme, 0) != 0 || uri.size() <= std::strlen(kScheme) || uri[std::strlen(kScheme)] != '/') {
    Report("the device URI must be capture:/absolute/folder, not \"" + uri + "\"");
    return kBackendFailed;
  }
  const std::string folder = uri.substr(std::strlen(kScheme));
  const std::string base = folder + "/job-" + argv[1];

  int document = STDIN_FILENO;
  if (argc == 7) {
    document = ::open(argv[6], O_RDONLY | O_CLOEXEC);
    if (document < 0) {
      Report(std::string("cannot read the document ") + argv[6] + ": " + std::strerror(errno));
      return kBackendFailed;
    }
  }
  const bool saved = SaveFile(base + ".data", document, nullptr);
  if (document != STDIN_FILENO) ::close(document);
  if (!saved) return kBackendFailed;

  nlohmann::json record = {{"argv", std::vector<std::string>(argv, argv + argc)}, {"device_uri", uri}};
  record["options"] = nlohmann::json::object();
  cups_option_t* options = nullptr;
  const int count = cupsParseOptions(argv[5], 0, &options);
  for (int i = 0; i < count; ++i) record["options"][options[i].name] = options[i].value;
  cupsFreeOptions(count, options);
  // Values are whatever the job carried: never refuse bytes that are not UTF-8.
  const std::string text = record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!SaveFile(base + ".json", -1, &text)) return kBackendFailed;
  std::fprintf(stderr, "INFO: cups-capture: job %s kept in %s\n", argv[1], folder.c_str());
  return kBackendOk;
}
