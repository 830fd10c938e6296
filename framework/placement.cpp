/*
 * Shifts a nib control by the user pane's origin, then embeds the control in the user pane and
 * shows it, stopping at the first step that fails.
 */
#include "framework/placement.h"

namespace {

// The sum is computed in int and narrowed back to int16.
std::int16_t Offset(std::int16_t coordinate, std::int16_t by) { return static_cast<std::int16_t>(coordinate + by); }

}  // namespace

void AdjustControlBounds(pf::ControlRef control, std::int16_t vertical, std::int16_t horizontal) {
  if (!control) return;
  pf::Rect bounds;
  pf::GetControlBounds(control, &bounds);
  bounds.top = Offset(bounds.top, vertical);
  bounds.bottom = Offset(bounds.bottom, vertical);
  bounds.left = Offset(bounds.left, horizontal);
  bounds.right = Offset(bounds.right, horizontal);
  pf::SetControlBounds(control, &bounds);
}

pf::OSStatus EmbedAndShowControl(pf::ControlRef control, pf::ControlRef container) {
  const pf::OSStatus status = pf::EmbedControl(control, container);
  if (status != pf::noErr) return status;
  return pf::SetControlVisibility(control, true, false);
}

pf::OSStatus MyGetEmbedControl(pf::WindowRef window, const pf::ControlID& id, pf::ControlRef* control,
                               pf::ControlRef user_pane) {
  if (!window || !control || !user_pane) return pf::paramErr;
  pf::ControlRef found = nullptr;
  pf::OSStatus status = pf::GetControlByID(window, &id, &found);
  if (status != pf::noErr) return status;
  pf::Rect pane;
  // The user pane's top-left is the offset. For example, a control at top 10, left 20 in the nib,
  // over a pane whose bounds start at 100, 50, ends at 110, 70.
  if (!pf::GetControlBounds(user_pane, &pane)) return pf::paramErr;
  AdjustControlBounds(found, pane.top, pane.left);
  status = EmbedAndShowControl(found, user_pane);
  // *control is written only on success, so after a failure the caller's value is unchanged.
  if (status == pf::noErr) *control = found;
  return status;
}
