#pragma once
// The Billing Code pane's seven operations. The bundle module (billing_code_bundle.cpp) hands
// them to the plug-in frame with its constants.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/pane_frame.h"
#include "panes/billing/billing_code_context.h"

namespace vantorel::billing {

inline constexpr char kNibName[] = "BillingCode";
inline constexpr char kPaneWindowName[] = "Window";
inline constexpr char kTitleKey[] = "Billing Code";
inline constexpr std::uint32_t kMaxVerticalSize = 210;

inline constexpr OSStatus kNoPPDRecord = -30870;
inline constexpr OSStatus kNoSummaryMemory = -108;

OSStatus Prologue(const PaneConstants& constants, PaneContext* context, OSType* creator, std::string* kind,
                  std::string* title, std::uint32_t* max_horizontal, std::uint32_t* max_vertical);
OSStatus Initialize(PaneContext context, std::uint32_t* flags, void* extension_ref, pf::Control* parent,
                    pf::PrintSession* session);
OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction);
OSStatus GetSummaryText(PaneContext context, std::vector<std::string>* titles, std::vector<std::string>* summaries);
OSStatus Open(PaneContext context);
OSStatus Close(PaneContext context);
OSStatus Terminate(PaneContext context, OSStatus host_status);

}  // namespace vantorel::billing
