/*
 * Records which PPD choices and page sizes are marked when constructed, and later puts exactly
 * those marks back. Restore unmarks whatever is marked now, re-marks the recorded choices, copies
 * the page-size flags back, and then lets libcups recompute conflicts. The PPD must outlive the
 * snapshot, because the snapshot only points to the file and its choices.
 */
#include "framework/ppd_marks_snapshot.h"

// libcups 2.4 marks its whole PPD interface deprecated; the panes are built on it.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

std::vector<ppd_choice_t*> MarkedChoices(cups_array_t* marked) {
  std::vector<ppd_choice_t*> choices;
  if (!marked) return choices;
  const int count = cupsArrayCount(marked);
  choices.reserve(static_cast<std::size_t>(count));
  // cupsArrayIndex moves the array's current position, so saving and restoring it leaves any walk
  // of the array by libcups where it was.
  cupsArraySave(marked);
  for (int i = 0; i < count; ++i) choices.push_back(static_cast<ppd_choice_t*>(cupsArrayIndex(marked, i)));
  cupsArrayRestore(marked);
  return choices;
}

}  // namespace

PPDMarksSnapshot::PPDMarksSnapshot(ppd_file_t* ppd) : ppd_(ppd), marked_(MarkedChoices(ppd->marked)) {
  for (int i = 0; i < ppd->num_sizes; ++i) size_marked_.push_back(static_cast<char>(ppd->sizes[i].marked));
}

void PPDMarksSnapshot::Restore() const {
  if (ppd_->marked) {
    // Clearing flags first unmarks choices that were marked after the snapshot but not recorded in
    // it.
    for (ppd_choice_t* choice : MarkedChoices(ppd_->marked)) choice->marked = 0;
    cupsArrayClear(ppd_->marked);
    for (ppd_choice_t* choice : marked_) {
      choice->marked = 1;
      cupsArrayAdd(ppd_->marked, choice);
    }
  }
  // Only the shorter of the two counts is copied back.
  for (int i = 0; i < ppd_->num_sizes && static_cast<std::size_t>(i) < size_marked_.size(); ++i) {
    ppd_->sizes[i].marked = size_marked_[static_cast<std::size_t>(i)];
  }
  ppdConflicts(ppd_);
}
