#pragma once
// The marks of a PPD record at one moment, to put back after trying a choice.
// libcups has no call that unmarks a choice, and marking one option can unmark others
// (PageSize and PageRegion, InputSlot and ManualFeed), so re-marking the option's old choice
// alone would not always give the earlier marks back.
#include <vector>

#include <cups/ppd.h>

class PPDMarksSnapshot {
 public:
  explicit PPDMarksSnapshot(ppd_file_t* ppd);
  // Makes exactly the recorded choices (and page sizes) marked again and recomputes the
  // options' conflict flags.
  void Restore() const;

 private:
  ppd_file_t* ppd_;
  std::vector<ppd_choice_t*> marked_;
  std::vector<char> size_marked_;
};
