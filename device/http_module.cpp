// Loading the HTTP library on first use (device/http_stream.h).
#include "device/http_stream.h"
#include "device/soap_url.h"
#include "platform/plugin/run_time_module.h"

namespace device {

const HttpModule* LoadHttpModule(std::string* error) {
  return pf::LoadRunTimeTable<HttpModule>(pf::RunTimeModuleFolder() / kHttpModuleFile, kHttpModuleEntry,
                                          kHttpModuleVersion, error);
}

// The load error is dropped: a library that cannot load gives nullptr, just as a failed create
// does.
std::unique_ptr<HttpReadStream> HttpReadStream::Create(const HttpRequest& request, pf::RunLoop& loop) {
  std::string error;
  const HttpModule* module = LoadHttpModule(&error);
  return module != nullptr ? module->create(request, loop) : nullptr;
}

// False when the library cannot load, so no URL is accepted then.
bool IsServiceUrl(const std::string& url) {
  std::string error;
  const HttpModule* module = LoadHttpModule(&error);
  return module != nullptr && module->is_url(url);
}

}  // namespace device
