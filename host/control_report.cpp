/*
 * Turns one control into a JSON object of its id, kind, value range, text, title and state, and
 * adds the items of a popup menu or a data browser list. The text of a secret field is masked
 * before it goes into the report.
 */
#include "host/control_report.h"

#include "platform/secret_fields/secret_fields.h"
#include "platform/toolkit/toolkit.h"

namespace vantorel::host {
namespace {

using Json = nlohmann::json;

Json MenuItems(pf::MenuRef menu) {
  Json items = Json::array();
  for (const pf::MenuItem& item : menu->items()) items.push_back({{"text", item.text}, {"enabled", item.enabled}});
  return items;
}

// Each item's text is what the list shows in its first column, asked from the pane's callback.
Json ListItems(pf::ControlRef browser) {
  const pf::DataBrowserModel& model = *browser->browser();
  Json items = Json::array();
  for (const pf::DataBrowserItemID item : model.items) {
    // Text stays null and enabled stays true unless the first column's cell supplies text;
    // selection is read from the model's selection set.
    Json entry = {{"item", item}, {"text", nullptr}, {"enabled", true}, {"selected", model.selection.count(item) > 0}};
    if (!model.columns.empty()) {
      const pf::DataBrowserCell cell = pf::GetDataBrowserCell(browser, item, model.columns.front());
      if (cell.status == pf::noErr && cell.text) entry["text"] = *cell.text;
    }
    items.push_back(std::move(entry));
  }
  return items;
}

}  // namespace

Json DescribeControl(pf::ControlRef control) {
  const std::string& text = control->text();
  // Secrecy is decided per control and only the text field is masked; the title and the items are
  // reported unchanged.
  Json report = {{"sig", pf::FourCCString(control->id().signature)},
                 {"id", control->id().id},
                 {"kind", std::string(pf::ControlKindName(control->kind()))},
                 {"value", control->value()},
                 {"min", control->minimum()},
                 {"max", control->maximum()},
                 {"text", pf::IsControlSecret(control) ? pf::MaskedText(text) : text},
                 {"title", control->title()},
                 {"enabled", !control->dimmed()},
                 {"visible", control->visible()}};
  // Items are added only when the kind matches and its menu or browser model exists, so a popup
  // without a menu reports no items key.
  if (control->kind() == pf::ControlKind::kPopupButton && control->menu()) {
    report["items"] = MenuItems(control->menu());
  } else if (control->kind() == pf::ControlKind::kDataBrowser && control->browser()) {
    report["items"] = ListItems(control);
  }
  return report;
}

}  // namespace vantorel::host
