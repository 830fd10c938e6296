#pragma once
// The samples of the source tree the tests run on: the sample printers' PPDs and the sample
// deployment configuration with its fixed key.
#include <filesystem>
#include <string>

namespace test_support {

// resources/ppd/<name> ("orvex-sample.ppd"); an absolute `name` is taken as it is.
std::filesystem::path SamplePPD(const std::string& name);

// The sample configuration's text with a system encoding and a text input language that do not
// depend on the locale the tests run in, then `extra_lines` ("key = value" lines).
std::string SampleConfig(const std::string& extra_lines = "");

}  // namespace test_support
