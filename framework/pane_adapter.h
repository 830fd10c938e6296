#pragma once
// The one shape of every pane. A pane is a class (its context record) derived from PaneBase
// that writes only its own steps; PaneAdapter turns it into the frame's seven operations and
// owns what every pane answers alike: a null context, the context's life (made by Prologue,
// freed by Terminate, so a pane's clean-up is its destructor), the print settings lookup of
// Sync and its direction dispatch, Initialize ending with a reading Sync, and whether the pane
// is shown (set before Open, cleared before Close).
//
// The steps a pane class may write (all but Initialize are optional):
//
//   struct MyPaneContext : PaneBase {
//     OSStatus Identify();                       // Prologue: set `title` (default: the localised title key)
//     OSStatus Initialize(pf::ControlRef parent, pf::PrintSession& session);  // OpenPaneForPrinter
//                                                // (framework/pane_opening.h), controls, handlers
//     void ReadSettings(PaneSettings& settings);   // Sync, settings to controls (may return OSStatus)
//     void WriteSettings(PaneSettings& settings);  // Sync, controls to settings (may return OSStatus)
//     OSStatus Summary(SummaryRows& rows);       // GetSummaryText
//     OSStatus Open();  OSStatus Close();        // shown and left
//     static constexpr OSStatus kSyncNoContext = ...;  // Sync's answer to a null context or session
//   };
//
// and its bundle module, which vantorel_add_pane() generates for each family:
//
//   constexpr PaneConstants kThisBuild = build::ConstantsOf(mypane::kIdentity);  // framework/pane_build.h
//   const PaneDefinition& ThisPane() { return DefinePane<MyPaneContext, kThisBuild>(); }
#include <concepts>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/pane_frame.h"
#include "framework/settings.h"
#include "framework/summary_rows.h"
#include "platform/bundle/bundle.h"
#include "platform/printing/print_session.h"

namespace vantorel {

// What the adapter fills in before any of a pane's own steps runs, and what every pane's
// Initialize reads first. One per pane instance: a context is never copied.
struct PaneBase {
  PaneBase() = default;
  PaneBase(const PaneBase&) = delete;
  PaneBase& operator=(const PaneBase&) = delete;

  const PaneConstants* constants = nullptr;
  const pf::Bundle* bundle = nullptr;  // the pane's own bundle: nibs, strings, resources
  bool talvic = false;                 // the device family this build is for
  std::string title;                   // the localised title Prologue reported
  std::string modelName;               // the printer's model name (OpenPaneForPrinter)
  bool paneOpen = false;               // shown: between Open and Close
};

template <class Pane>
class PaneAdapter {
  static_assert(std::derived_from<Pane, PaneBase>, "a pane class derives from PaneBase");

 public:
  static constexpr OSStatus SyncNoContext() {
    if constexpr (requires { Pane::kSyncNoContext; })
      return Pane::kSyncNoContext;
    else
      return kPaneSyncNoContext;
  }

 private:
  static Pane* Of(PaneContext context) { return static_cast<Pane*>(context); }

  // Runs a step that may return nothing (success) or a status.
  template <class Step>
  static OSStatus Run(Step&& step) {
    if constexpr (std::is_void_v<std::invoke_result_t<Step>>) {
      step();
      return kNoErr;
    } else {
      return step();
    }
  }

  template <const PaneConstants& kConstants>
  static OSStatus Prologue(PaneContext* context, OSType* creator, std::string* kind, std::string* title,
                           std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
    if (!context) return kPaneNoContext;
    Pane* pane = new (std::nothrow) Pane;
    *context = pane;
    if (!pane) return kPaneNoContext;
    pane->constants = &kConstants;
    pane->bundle = FindPaneBundle(kConstants);
    pane->talvic = kConstants.talvic;
    if constexpr (requires { pane->Identify(); }) {
      // A pane whose title cannot be had reports neither title, creator nor kind.
      const OSStatus status = pane->Identify();
      if (status != kNoErr) return status;
    } else {
      ReportPaneIdentity(kConstants, pane->bundle, nullptr, nullptr, &pane->title, nullptr, nullptr);
    }
    if (title) *title = pane->title;
    ReportPaneIdentity(kConstants, pane->bundle, creator, kind, nullptr, max_horizontal, max_vertical);
    return kNoErr;
  }

  static OSStatus Initialize(PaneContext context, std::uint32_t*, void*, pf::Control* parent,
                             pf::PrintSession* session) {
    Pane* pane = Of(context);
    if (!pane || !session) return kPaneNoContext;
    const OSStatus status = pane->Initialize(parent, *session);
    if (status != kNoErr) return status;
    return Sync(context, session, kSyncSettingsToControls);
  }

  static OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction) {
    Pane* pane = Of(context);
    if (!pane || !session) return SyncNoContext();
    pf::PMTicketRef ticket = 0;
    pf::PPDDictionary* ppd = nullptr;
    const OSStatus status = GetSettingsDictionary(session, &ticket, &ppd);
    if (status != kNoErr) return status;
    PaneSettings settings{*session, ticket, *ppd};
    if (direction == kSyncSettingsToControls) {
      if constexpr (requires { pane->ReadSettings(settings); })
        return Run([&] { return pane->ReadSettings(settings); });
    } else if (direction == kSyncControlsToSettings) {
      if constexpr (requires { pane->WriteSettings(settings); })
        return Run([&] { return pane->WriteSettings(settings); });
    }
    return kNoErr;  // any other direction does nothing
  }

  static OSStatus GetSummaryText(PaneContext context, std::vector<std::string>* titles,
                                 std::vector<std::string>* summaries) {
    Pane* pane = Of(context);
    if (!pane) return kPaneNoContext;
    if (!titles || !summaries) return kNoSummaryMemory;
    titles->clear();
    summaries->clear();
    SummaryRows rows(*titles, *summaries);
    if constexpr (requires { pane->Summary(rows); }) return pane->Summary(rows);
    return kNoErr;
  }

  // Open (kShown) and Close: whether the pane is shown, then the pane's own step.
  template <bool kShown>
  static OSStatus Show(PaneContext context) {
    Pane* pane = Of(context);
    if (!pane) return kPaneNoContext;
    pane->paneOpen = kShown;
    if constexpr (kShown && requires { pane->Open(); }) return pane->Open();
    if constexpr (!kShown && requires { pane->Close(); }) return pane->Close();
    return kNoErr;
  }

  static OSStatus Terminate(PaneContext context, OSStatus) {
    Pane* pane = Of(context);
    if (!pane) return kPaneNoContext;
    delete pane;  // the pane's destructor releases what it owns
    return kNoErr;
  }

 public:
  template <const PaneConstants& kConstants>
  static constexpr PaneOperations kOperations{Prologue<kConstants>, Initialize, Sync, GetSummaryText, Show<true>,
                                              Show<false>, Terminate};
};

// The definition a pane module hands to the frame (ThisPane()).
template <class Pane, const PaneConstants& kConstants>
const PaneDefinition& DefinePane() {
  static const PaneDefinition pane{kConstants, PaneAdapter<Pane>::template kOperations<kConstants>};
  return pane;
}

}  // namespace vantorel
