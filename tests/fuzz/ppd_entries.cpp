// Entry for the PPD -> UI list path: the bytes opened by libcups as the printer's PPD, and
// every option turned into a UI list as the panes do.
#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ppd_access.h"
#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "platform/core/unique_fd.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace fuzz {
namespace {

struct PPDCloser {
  void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
};

// The bytes go into an anonymous memory file, which libcups opens by its /proc name as it
// would open a PPD file (its own descriptor, closed by libcups).
std::unique_ptr<ppd_file_t, PPDCloser> OpenPPD(std::string_view bytes) {
  const pf::UniqueFd fd(memfd_create("fuzz.ppd", MFD_CLOEXEC));
  if (!fd.valid()) return nullptr;
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n <= 0) return nullptr;
    done += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd.get());
  return std::unique_ptr<ppd_file_t, PPDCloser>(ppdOpenFile(path.c_str()));
}

std::vector<ppd_option_t*> AllOptions(ppd_file_t* ppd) {
  std::vector<ppd_option_t*> options;
  auto add_group = [&](ppd_group_t* group) {
    for (int i = 0; i < group->num_options; ++i) options.push_back(&group->options[i]);
  };
  for (int g = 0; g < ppd->num_groups; ++g) {
    add_group(&ppd->groups[g]);
    for (int s = 0; s < ppd->groups[g].num_subgroups; ++s) add_group(&ppd->groups[g].subgroups[s]);
  }
  return options;
}

// Every choice's and page size's mark, in PPD order.
std::vector<char> Marks(ppd_file_t* ppd, const std::vector<ppd_option_t*>& options) {
  std::vector<char> marks;
  for (const ppd_option_t* option : options) {
    for (int c = 0; c < option->num_choices; ++c) marks.push_back(static_cast<char>(option->choices[c].marked != 0));
  }
  for (int s = 0; s < ppd->num_sizes; ++s) marks.push_back(static_cast<char>(ppd->sizes[s].marked != 0));
  return marks;
}

void CheckUIList(ppd_file_t* ppd, const char* keyword, const std::vector<ppd_option_t*>& options) {
  // A list and count already holding an entry, as when a pane joins several options.
  const UIListEntry first = {"Earlier", "Earlier", "One", "One", kConflictFalse};
  UIList list = {first};
  std::int16_t count = 1;
  std::int16_t marked = -7;
  const std::vector<char> marks_before = Marks(ppd, options);
  const pf::OSStatus status = GetUIListFromPPDByCUPS(ppd, keyword, &list, &count, &marked);
  Check(Marks(ppd, options) == marks_before, "the PPD's marks are the same afterwards");
  Check(!list.empty() && list.front() == first, "earlier entries stay");
  if (status != 0) {
    Check(status == kNoSuchPPDOption, "the one failure status");
    Check(list.size() == 1 && count == 1 && marked == -7, "a failure changes nothing");
    return;
  }
  const ppd_option_t* found = ppdFindOption(ppd, keyword);
  Check(found != nullptr && found->num_choices > 0, "a list only for an option with choices");
  Check(list.size() == 1 + static_cast<std::size_t>(found->num_choices), "one entry per choice");
  Check(count == 1 + found->num_choices, "the count is a running total");
  Check(marked == -7 || (marked >= 0 && marked < found->num_choices), "the marked choice is one of the option's");
  for (std::size_t i = 1; i < list.size(); ++i) {
    Check(list[i][kUIOptionKeyword] == list[1][kUIOptionKeyword] && list[i][kUIOptionText] == list[1][kUIOptionText],
          "one option per call");
    Check(list[i][kUIConflict] == kConflictTrue || list[i][kUIConflict] == kConflictFalse, "a conflict state");
  }
}

}  // namespace

int PPDUIListEntry(const std::uint8_t* data, std::size_t size) {
  const auto ppd = OpenPPD(AsText(data, size));
  if (!ppd) return 0;
  // The host marks the defaults before the panes read the PPD.
  ppdMarkDefaults(ppd.get());
  const std::vector<ppd_option_t*> options = AllOptions(ppd.get());
  for (const ppd_option_t* option : options) CheckUIList(ppd.get(), option->keyword, options);
  CheckUIList(ppd.get(), "NoSuchOptionAnywhere", options);
  return 0;
}

}  // namespace fuzz
