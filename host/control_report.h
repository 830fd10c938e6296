#pragma once
// What the print dialog reports about one control: its kind, value and range, text and title,
// whether it is enabled and visible, and the items of a popup or list. The text of a password
// field, or of any field its pane marks secret, is reported as one bullet per character.
#include <nlohmann/json.hpp>

#include "platform/toolkit/control.h"

namespace vantorel::host {

// {"sig":"psjc","id":12,"kind":"edit-text","value":0,"min":0,"max":0,"text":"...","title":"...",
//  "enabled":true,"visible":true[,"items":[{"text":"...","enabled":true}, ...]]}
nlohmann::json DescribeControl(pf::ControlRef control);

}  // namespace vantorel::host
