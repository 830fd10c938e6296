#pragma once
// Stand-in operations for a pane whose behaviour is not built yet: it reports its identity like
// every pane, answers a null context as every pane does, and declines Initialize so that the
// host leaves it out of the dialog.
#include <new>
#include <string>
#include <vector>

#include "framework/pane_identity.h"

namespace vantorel {

inline constexpr OSStatus kPaneNotBuilt = -4;  // unimplemented

template <const PaneConstants& kConstants>
struct StubPane {
  struct Context {
    const pf::Bundle* bundle = nullptr;
  };

  static OSStatus Prologue(PaneContext* context, OSType* creator, std::string* kind, std::string* title,
                           std::uint32_t* max_horizontal, std::uint32_t* max_vertical) {
    if (!context) return kPaneNoContext;
    auto* pane = new (std::nothrow) Context{};
    *context = pane;
    if (!pane) return kPaneNoContext;
    pane->bundle = FindPaneBundle(kConstants);
    ReportPaneIdentity(kConstants, pane->bundle, creator, kind, title, max_horizontal, max_vertical);
    return kNoErr;
  }
  static OSStatus Initialize(PaneContext context, std::uint32_t*, void*, pf::Control*, pf::PrintSession* session) {
    return context && session ? kPaneNotBuilt : kPaneNoContext;
  }
  static OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection) {
    return context && session ? kNoErr : kPaneSyncNoContext;
  }
  static OSStatus GetSummaryText(PaneContext context, std::vector<std::string>*, std::vector<std::string>*) {
    return context ? kNoErr : kPaneNoContext;
  }
  static OSStatus Open(PaneContext context) { return context ? kNoErr : kPaneNoContext; }
  static OSStatus Close(PaneContext context) { return context ? kNoErr : kPaneNoContext; }
  static OSStatus Terminate(PaneContext context, OSStatus) {
    if (!context) return kPaneNoContext;
    delete static_cast<Context*>(context);
    return kNoErr;
  }

  static constexpr PaneOperations kOperations{Prologue, Initialize, Sync, GetSummaryText, Open, Close, Terminate};
};

}  // namespace vantorel
