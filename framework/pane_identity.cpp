/*
 * Looks up a pane's bundle by identifier and reports the pane's creator, kind, title and size
 * limits from its constants, filling only the outputs whose pointers are non-null.
 */
#include "framework/pane_identity.h"

namespace vantorel {

const pf::Bundle* FindPaneBundle(const PaneConstants& constants) {
  return pf::BundleWithIdentifier(constants.bundle_identifier);
}

void ReportPaneIdentity(const PaneConstants& constants, const pf::Bundle* bundle, OSType* creator,
                        std::string* kind, std::string* title, std::uint32_t* max_horizontal,
                        std::uint32_t* max_vertical) {
  if (creator) *creator = kPaneCreator;
  if (kind) *kind = constants.kind_identifier;
  // Without a bundle, the unlocalised title key is reported as the title.
  if (title) *title = bundle ? bundle->Localized(constants.title_key) : constants.title_key;
  if (max_horizontal) *max_horizontal = constants.max_horizontal;
  if (max_vertical) *max_vertical = constants.max_vertical;
}

}  // namespace vantorel
