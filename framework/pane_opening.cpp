/*
 * Reads the model name from the session's PPD into the pane. For a talvic build, it also requires
 * one of the bundle's Model Name blocks to list that model before it reports the PPD and the
 * block.
 */
#include "framework/pane_opening.h"

#include "framework/ppd_access.h"

namespace vantorel {

OSStatus OpenPaneForPrinter(PaneBase& pane, pf::PrintSession& session, OpenedPrinter* opened, ModelBlocks blocks) {
  ppd_file_t* ppd = pf::GetPPDRefFromSession(&session);
  std::optional<std::string> model = PPDModelName(ppd);
  if (!model) return kNoPPDRecord;
  // This is set before the talvic check, so the pane keeps the model name even when the model
  // proves unsupported.
  pane.modelName = std::move(*model);
  std::optional<std::int16_t> block;
  if (pane.talvic) {
    block = FindModelNameBlock(pane.modelName.c_str(), pane.bundle, blocks == ModelBlocks::kTo801);
    if (!block) return kUnsupportedModel;
  }
  if (opened) *opened = OpenedPrinter{ppd, block};
  return kNoErr;
}

}  // namespace vantorel
