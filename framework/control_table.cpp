/*
 * Localises one control-table entry's title by dispatching on its TitleFrom source to the title,
 * static-text, edit-text or nib-string helpers, and stores the localised text in the caller's kept
 * string when one is given.
 */
#include "framework/control_table.h"

#include <optional>

namespace vantorel {

void LocaliseControlTitle(pf::ControlRef control, TitleFrom title, const pf::Bundle* bundle, std::string* kept,
                          std::uint16_t buttons) {
  switch (title) {
    case TitleFrom::kNone:
      return;
    case TitleFrom::kControlTitle:
      MySetControlTitle2(control, bundle);
      return;
    case TitleFrom::kLabel:
      SetStaticTextTitle2(control, bundle);
      return;
    case TitleFrom::kEditText:
      MySetEditText2(control, bundle);
      // The field's text is read back after localising, so the kept default is what the field now
      // shows.
      if (kept) *kept = FieldText(control);
      return;
    case TitleFrom::kKeptTitle: {
      const std::optional<std::string> localised = GetTitleStringFromNibWithLocalize(control, bundle);
      if (kept) *kept = localised.value_or(std::string{});
      if (localised) MySetControlTitleWithCFString(control, &*localised);
      return;
    }
    case TitleFrom::kCaption: {
      const std::optional<std::string> localised = GetStaticTextTitleFromNibWithLocalize(control, bundle);
      if (kept) *kept = localised.value_or(std::string{});
      if (localised) SetStaticTextCFString(control, &*localised, true);
      return;
    }
    case TitleFrom::kButtons:
      for (std::uint16_t button = 1; button <= buttons; ++button) {
        pf::ControlRef sub = nullptr;
        // A button that cannot be found is passed on as null rather than skipped.
        if (pf::GetIndexedSubControl(control, button, &sub) != pf::noErr) sub = nullptr;
        MySetControlTitle2(sub, bundle);
      }
      return;
  }
}

}  // namespace vantorel
