/*
 * Locates the sample PPDs and builds a configuration text independent of the locale.
 */
#include "tests/support/samples.h"

#include "tests/support/scratch_folder.h"

namespace test_support {

std::filesystem::path SamplePPD(const std::string& name) {
  // An absolute name replaces the folder.
  return std::filesystem::path(VANTOREL_SAMPLE_PPD_DIR) / name;
}

std::string SampleConfig(const std::string& extra_lines) {
  return ReadFile(VANTOREL_SAMPLE_CONF) + "\nsystem-encoding = mac-roman\ntext-input-language = en\n" + extra_lines;
}

}  // namespace test_support
