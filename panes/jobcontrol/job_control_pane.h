#pragma once
// The Job Control pane's seven operations. The per-family module (job_control_bundle.cpp)
// hands them to the plug-in frame with its own constants.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/pane_frame.h"
#include "panes/jobcontrol/job_control_context.h"

namespace vantorel::jobcontrol {

inline constexpr char kNibName[] = "JobControl";
inline constexpr char kPaneWindowName[] = "Window";
inline constexpr std::uint32_t kMaxVerticalSize = 370;

inline constexpr OSStatus kNoPPDRecord = -30870;
inline constexpr OSStatus kCloseRefused = -9530;
inline constexpr OSStatus kUnsupportedModel = -9530;
inline constexpr OSStatus kNoSummaryMemory = -108;

inline constexpr char kMissingNamesMessage[] = "Please enter 'User Name' and 'Job Name'.";

OSStatus Prologue(const PaneConstants& constants, bool talvic, PaneContext* context, OSType* creator,
                  std::string* kind, std::string* title, std::uint32_t* max_horizontal, std::uint32_t* max_vertical);
OSStatus Initialize(PaneContext context, std::uint32_t* flags, void* extension_ref, pf::Control* parent,
                    pf::PrintSession* session);
OSStatus Sync(PaneContext context, pf::PrintSession* session, SyncDirection direction);
OSStatus GetSummaryText(PaneContext context, std::vector<std::string>* titles, std::vector<std::string>* summaries);
OSStatus Open(PaneContext context);
OSStatus Close(PaneContext context);
OSStatus Terminate(PaneContext context, OSStatus host_status);

// The stop alert with the localised message; the alert's status.
OSStatus MyAlert(JobControlContext* context, const std::string& message);

}  // namespace vantorel::jobcontrol
