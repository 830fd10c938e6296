#pragma once
// One table per nib window of a pane's controls. An entry names a control once: its ControlID
// number, the member of the pane's controls record that holds it, the group it sits in, its
// handler and events, and where its localised title comes from. Placing or finding the
// controls, installing their handlers and localising their titles are all done from the table.
//
//   constexpr ControlEntry<MyControls> kMyEntries[] = {
//       {.number = 100, .member = &MyControls::group, .title = TitleFrom::kControlTitle},
//       {.number = 110, .member = &MyControls::box, .group = 100, .handler = boxEventHandler,
//        .events = kOnValueChanged, .title = TitleFrom::kKeptTitle, .kept = &MyControls::boxTitle},
//   };
//   constexpr ControlTable<MyControls> kMyControls{pf::FourCC("psmy"), kMyEntries};
//
// A group comes before the controls inside it. A pane with several variants of a window (one per
// layout) gives each variant a bit and marks the entries that only some variants carry.
#include <cstdint>
#include <span>
#include <string>

#include "framework/controls.h"
#include "framework/pane_event_handlers.h"
#include "platform/bundle/bundle.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel {

// Runs set-up steps in order and keeps the first failure; later steps do not run.
class SetupSteps {
 public:
  template <class Step>
  SetupSteps& operator()(Step&& step) {
    if (ok()) status_ = step();
    return *this;
  }
  bool ok() const { return status_ == pf::noErr; }
  pf::OSStatus status() const { return status_; }

 private:
  pf::OSStatus status_ = pf::noErr;
};

// Where a control's shown title comes from; the nib's text is the localisation key.
enum class TitleFrom : std::uint8_t {
  kNone,          // left as the nib has it
  kControlTitle,  // the control's title, localised
  kLabel,         // a static text: its text without the colon, localised, then ":"
  kEditText,      // an edit field's text, localised; kept as the field's default
  kKeptTitle,     // the title (or text) from the nib, localised, shown and kept (empty without one)
  kButtons,       // each of the radio group's `buttons` buttons: its title, localised
  kCaption,       // a static text's text from the nib, localised, shown and kept (empty without one)
};

template <class Controls>
struct ControlEntry {
  std::int32_t number;                     // ControlID number; the signature is the table's
  pf::ControlRef Controls::*member;        // where the control is kept
  std::int32_t group = 0;                  // the number of the group it is inside; 0: the window's
  pf::EventHandlerUPP handler = nullptr;   // installed with the pane's context as user data
  PaneEvents events = 0;
  TitleFrom title = TitleFrom::kNone;
  std::string Controls::*kept = nullptr;  // kKeptTitle and kEditText keep the localised text here
  std::uint16_t buttons = 0;              // kButtons
  std::uint32_t variants = 0;             // the variants that carry it; 0: every variant
  bool hidden = false;                    // holds a value or a title for the pane, never shown
};

inline constexpr std::uint32_t kEveryVariant = ~0u;

// Shows the localised title of one entry (the table's LocaliseTitles).
void LocaliseControlTitle(pf::ControlRef control, TitleFrom title, const pf::Bundle* bundle, std::string* kept,
                          std::uint16_t buttons);

template <class Controls>
struct ControlTable {
  pf::OSType signature;
  std::span<const ControlEntry<Controls>> entries;

  // A pane's window: each top-level control moves from the nib window into the print dialog's
  // user pane; the controls inside groups are found there. The first failing step's status.
  pf::OSStatus Embed(Controls& controls, pf::WindowRef nib_window, pf::ControlRef parent,
                     std::uint32_t variant = kEveryVariant) const {
    const pf::OSStatus status = Place(controls, variant, [&](const ControlEntry<Controls>& entry, pf::ControlRef* out) {
      return MyGetEmbedControl(nib_window, {signature, entry.number}, out, parent);
    });
    for (const ControlEntry<Controls>& entry : entries) {
      if (entry.hidden && In(entry, variant) && controls.*entry.member) pf::HideControl(controls.*entry.member);
    }
    return status;
  }
  // A dialog's window: each control found in it by its ControlID.
  pf::OSStatus Find(Controls& controls, pf::WindowRef window, std::uint32_t variant = kEveryVariant) const {
    return Place(controls, variant, [&](const ControlEntry<Controls>& entry, pf::ControlRef* out) {
      const pf::ControlID id{signature, entry.number};
      return pf::GetControlByID(window, &id, out);
    });
  }
  // Every entry's handler, with `user_data`; the first failure's status.
  pf::OSStatus InstallHandlers(const Controls& controls, PaneEventHandlers& handlers, void* user_data,
                               std::uint32_t variant = kEveryVariant) const {
    SetupSteps steps;
    for (const ControlEntry<Controls>& entry : entries) {
      if (entry.handler && In(entry, variant))
        steps([&] { return handlers.Install(controls.*entry.member, entry.handler, entry.events, user_data); });
    }
    return steps.status();
  }
  void LocaliseTitles(Controls& controls, const pf::Bundle* bundle, std::uint32_t variant = kEveryVariant) const {
    for (const ControlEntry<Controls>& entry : entries) {
      if (entry.title == TitleFrom::kNone || !In(entry, variant)) continue;
      LocaliseControlTitle(controls.*entry.member, entry.title, bundle,
                           entry.kept ? &(controls.*entry.kept) : nullptr, entry.buttons);
    }
  }

 private:
  static bool In(const ControlEntry<Controls>& entry, std::uint32_t variant) {
    return entry.variants == 0 || (entry.variants & variant) != 0;
  }
  template <class PlaceTop>
  pf::OSStatus Place(Controls& controls, std::uint32_t variant, PlaceTop&& place_top) const {
    SetupSteps steps;
    for (const ControlEntry<Controls>& entry : entries) {
      if (!In(entry, variant)) continue;
      pf::ControlRef* out = &(controls.*entry.member);
      if (entry.group == 0)
        steps([&] { return place_top(entry, out); });
      else
        steps([&] { return FindSubControlByNumber(Group(controls, entry.group), entry.number, out); });
    }
    return steps.status();
  }
  pf::ControlRef Group(const Controls& controls, std::int32_t number) const {
    for (const ControlEntry<Controls>& entry : entries)
      if (entry.number == number && controls.*entry.member) return controls.*entry.member;
    return nullptr;
  }
};

}  // namespace vantorel
