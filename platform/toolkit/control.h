#pragma once
// The retained control model. A control is owned by its embedder (a tree under each window's
// root control); EmbedControl moves ownership. Panes use the functions of controls.h; front
// ends and tests read the model through the accessors here. Every change of what a control
// shows is reported to the front end (front_end.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/drawing.h"
#include "platform/toolkit/events.h"
#include "platform/toolkit/icons.h"
#include "platform/toolkit/types.h"

namespace pf {

class Menu;
class Window;
using ControlRef = Control*;
using WindowRef = Window*;
using MenuRef = Menu*;

enum class ControlKind {
  kRootPane,  // a window's root control
  kUserPane,
  kStaticText,
  kEditText,
  kPasswordEditText,
  kCheckBox,
  kCheckBoxGroup,  // a check box that embeds other controls
  kRadioGroup,     // value = chosen radio button 1..n (0: none); the buttons are its sub-controls
  kRadioButton,
  kPushButton,
  kBevelButton,  // with icon content: the lock button
  kPopupButton,  // value = chosen item 1..n of its menu
  kSlider,
  kGroupBox,
  kTab,
  kProgressIndicator,
  kDataBrowser,  // list view
  kImageView,
};
// The names used in nib files: "user-pane", "static-text", "edit-text", ...
std::string_view ControlKindName(ControlKind kind);
std::optional<ControlKind> ControlKindFromName(std::string_view name);
// Kinds that can hold other controls.
bool IsEmbedderKind(ControlKind kind);

struct ControlID {
  OSType signature = 0;
  std::int32_t id = 0;
  bool operator==(const ControlID&) const = default;
};

// Highlight parts.
constexpr ControlPartCode kControlNoPart = 0;
constexpr ControlPartCode kControlIndicatorPart = 129;
constexpr ControlPartCode kControlInactivePart = 255;

// Key filters (control data 'fltr'): see every key before an edit field takes it.
enum ControlKeyFilterResult : std::int16_t { kControlKeyFilterBlockKey = 0, kControlKeyFilterPassKey = 1 };
using ControlKeyFilterProcPtr = ControlKeyFilterResult (*)(ControlRef control, std::int16_t* key_code,
                                                           std::int16_t* char_code, EventModifiers* modifiers);
using ControlKeyFilterUPP = ControlKeyFilterProcPtr;
inline ControlKeyFilterUPP NewControlKeyFilterUPP(ControlKeyFilterProcPtr p) { return p; }
inline void DisposeControlKeyFilterUPP(ControlKeyFilterUPP) {}

// Live tracking (sliders): called with the control and part while the value moves.
using ControlActionProcPtr = void (*)(ControlRef control, ControlPartCode part);
using ControlActionUPP = ControlActionProcPtr;
inline ControlActionUPP NewControlActionUPP(ControlActionProcPtr p) { return p; }
inline void DisposeControlActionUPP(ControlActionUPP) {}

// Control data records ('sele', 'tabi', 'cont'; see controls.h for the tags).
struct ControlEditTextSelectionRec {
  std::int16_t selStart = 0;  // in characters
  std::int16_t selEnd = 0;
};
// The most characters an edit field holds: its selection counts them in 16 bits.
inline constexpr std::size_t kMaxEditTextChars = 0x7FFF;
struct ControlTabInfoRecV1 {
  std::int16_t version = 1;
  std::int16_t iconSuiteID = 0;
  std::string name;
};
using ControlContentType = std::int16_t;
constexpr ControlContentType kControlContentTextOnly = 0;
constexpr ControlContentType kControlContentIconRef = 132;
constexpr ControlContentType kControlContentCGImageRef = 134;
struct ControlButtonContentInfo {
  ControlContentType contentType = kControlContentTextOnly;
  IconRef iconRef;
  ImageRef imageRef;
};

using FMFontFamily = std::int16_t;
using FMFontStyle = std::int16_t;
constexpr std::int16_t kControlUseFontMask = 0x0001;
constexpr std::int16_t kControlUseFaceMask = 0x0002;
constexpr std::int16_t kControlUseSizeMask = 0x0004;
constexpr std::int16_t kControlUseForeColorMask = 0x0008;
constexpr std::int16_t kControlUseBackColorMask = 0x0010;
constexpr std::int16_t kControlUseModeMask = 0x0020;
constexpr std::int16_t kControlUseJustMask = 0x0040;
struct ControlFontStyleRec {
  std::int16_t flags = 0;
  FMFontFamily font = 0;
  std::int16_t size = 0;
  FMFontStyle style = 0;
  std::int16_t mode = 0;
  std::int16_t just = 0;
  RGBColor foreColor;
  RGBColor backColor;
  bool operator==(const ControlFontStyleRec&) const = default;
};

// ---- data browser (list view) model; its functions are in data_browser.h ----
using DataBrowserItemID = std::uint32_t;
using DataBrowserPropertyID = std::uint32_t;
using DataBrowserItemNotification = std::uint32_t;
struct DataBrowserItemData;  // the cell a data callback fills
using DataBrowserItemDataRef = DataBrowserItemData*;
using DataBrowserItemDataProcPtr = OSStatus (*)(ControlRef browser, DataBrowserItemID item,
                                                DataBrowserPropertyID property, DataBrowserItemDataRef item_data,
                                                bool set_value);
using DataBrowserItemNotificationProcPtr = void (*)(ControlRef browser, DataBrowserItemID item,
                                                    DataBrowserItemNotification message);
using DataBrowserItemDataUPP = DataBrowserItemDataProcPtr;
using DataBrowserItemNotificationUPP = DataBrowserItemNotificationProcPtr;
struct DataBrowserCallbacks {
  std::uint32_t version = 0;
  DataBrowserItemDataUPP itemDataCallback = nullptr;
  DataBrowserItemNotificationUPP itemNotificationCallback = nullptr;
};
struct DataBrowserModel {
  std::vector<DataBrowserPropertyID> columns;
  std::vector<DataBrowserItemID> items;  // in order of addition
  std::set<DataBrowserItemID> selection;
  bool single_selection = true;
  DataBrowserCallbacks callbacks;
};

struct MenuItemSpec {
  std::string text;
  bool enabled = true;
  std::uint32_t command = 0;
};

// Everything needed to build a control (and its sub-controls): what a nib describes.
// Bounds here are relative to the embedder's top-left corner.
struct ControlSpec {
  ControlKind kind = ControlKind::kUserPane;
  ControlID id;
  std::string title;
  std::string text;  // static and edit text
  Rect bounds;
  std::int32_t value = 0;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  bool has_range = false;  // false: the kind's default range (check box 0..1, popup 1..items, ...)
  std::uint32_t command = 0;
  bool visible = true;
  bool enabled = true;
  std::optional<bool> auto_toggle;  // default: check boxes yes, stand-alone radio buttons no
  bool toggles = false;             // bevel button that flips its value 0/1 when clicked
  bool is_default = false;          // the window's default button
  bool is_cancel = false;           // the window's cancel button
  bool indeterminate = false;       // progress indicator
  IconRef icon;                     // bevel button content
  std::vector<MenuItemSpec> menu;   // popup button
  std::vector<std::string> tabs;    // tab titles
  std::vector<DataBrowserPropertyID> columns;  // data browser
  std::vector<ControlSpec> children;
};

// What a control is and shows. Read it through Control's accessors; the toolkit changes it.
struct ControlState {
  ControlKind kind = ControlKind::kUserPane;
  ControlID id;
  Control* parent = nullptr;
  Window* owner = nullptr;  // set on a window's root control only
  std::vector<std::unique_ptr<Control>> children;
  std::int32_t value = 0, minimum = 0, maximum = 0;
  std::string title, text;
  ControlEditTextSelectionRec selection;
  std::size_t text_chars = 0;  // characters in `text`, kept so that typing costs the same at any length
  ControlPartCode hilite = kControlNoPart;
  bool visible = true;
  Rect bounds;
  SRefCon reference = nullptr;
  std::uint32_t command = 0;
  bool auto_toggle = false;
  bool toggles = false;
  std::unique_ptr<Menu> menu;
  ControlButtonContentInfo content;
  ImageRef image;
  bool indeterminate = false;
  std::vector<ControlTabInfoRecV1> tabs;
  ControlKeyFilterUPP key_filter = nullptr;
  ControlActionUPP action = nullptr;
  ControlFontStyleRec font_style;
  std::vector<FillRectOp> drawing;
  std::unique_ptr<DataBrowserModel> browser;
};

class Control : public EventTarget {
 public:
  ~Control() override;

  ControlKind kind() const { return s_.kind; }
  const ControlID& id() const { return s_.id; }
  Control* parent() const { return s_.parent; }
  // The window whose tree holds this control, or nullptr.
  Window* window() const;
  const std::vector<std::unique_ptr<Control>>& children() const { return s_.children; }

  std::int32_t value() const { return s_.value; }
  std::int32_t minimum() const { return s_.minimum; }
  std::int32_t maximum() const { return s_.maximum; }
  const std::string& title() const { return s_.title; }
  // Static/edit text; for a password field the real text (front ends show bullets).
  const std::string& text() const { return s_.text; }
  ControlEditTextSelectionRec selection() const { return s_.selection; }

  ControlPartCode own_hilite() const { return s_.hilite; }
  bool own_visible() const { return s_.visible; }
  // Effective states: dimmed when it or an embedder has highlight 255; visible when it and all
  // its embedders are.
  bool dimmed() const;
  bool visible() const;

  const Rect& bounds() const { return s_.bounds; }  // window coordinates
  SRefCon reference() const { return s_.reference; }
  std::uint32_t command() const { return s_.command; }
  bool auto_toggle() const { return s_.auto_toggle; }
  bool toggles() const { return s_.toggles; }
  Menu* menu() const { return s_.menu.get(); }
  const ControlButtonContentInfo& content() const { return s_.content; }
  const ImageRef& image() const { return s_.image; }
  bool indeterminate() const { return s_.indeterminate; }
  const std::vector<ControlTabInfoRecV1>& tabs() const { return s_.tabs; }
  ControlKeyFilterUPP key_filter() const { return s_.key_filter; }
  ControlActionUPP action() const { return s_.action; }
  const ControlFontStyleRec& font_style() const { return s_.font_style; }
  const std::vector<FillRectOp>& drawing() const { return s_.drawing; }  // from the last draw
  DataBrowserModel* browser() const { return s_.browser.get(); }

  EventTarget* NextTarget() const override;
  OSStatus StandardHandle(Event& event) override;

 private:
  friend struct ControlAccess;  // the toolkit's implementation
  explicit Control(ControlKind kind);
  ControlState s_;
};

// True while `control` points at a live control (handles are checked before every use).
bool IsValidControlHandle(const Control* control);

}  // namespace pf
