#pragma once
// What every pane's Initialize does first: find the printer's PPD and its model name, and for a
// talvic build make sure the bundle lists the model. A pane that cannot serve the printer
// returns the status from here and is left out of the dialog.
#include <cstdint>
#include <cups/ppd.h>
#include <optional>

#include "framework/pane_adapter.h"
#include "platform/printing/print_session.h"

namespace vantorel {

// The talvic bundles list their models in the "Model Name" blocks 1 to 701; the Color pane's
// also in 801.
enum class ModelBlocks : std::uint8_t { kTo701, kTo801 };

// What the opening found, for the panes that read more of the PPD.
struct OpenedPrinter {
  ppd_file_t* ppd = nullptr;              // the host's PPD record
  std::optional<std::int16_t> modelBlock;  // talvic: the first block that lists the model
};

// Sets pane.modelName from the session's PPD. kNoPPDRecord when the session has no PPD or the
// PPD no ASCII model name; for a talvic build, kUnsupportedModel when no block of the bundle
// lists the model. `opened` (optional) gets the PPD and the block.
OSStatus OpenPaneForPrinter(PaneBase& pane, pf::PrintSession& session, OpenedPrinter* opened = nullptr,
                            ModelBlocks blocks = ModelBlocks::kTo701);

}  // namespace vantorel
