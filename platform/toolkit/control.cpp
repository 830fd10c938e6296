// The control model: construction from specs, the tree, effective states.
#include "platform/toolkit/control.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

#include "platform/toolkit/menus.h"
#include "platform/toolkit/toolkit_internal.h"

namespace pf {
namespace {

// Holds every constructed control that is not yet destroyed. It is allocated and never freed, so
// destructors running at program exit can still use it.
std::unordered_set<const Control*>& LiveControls() {
  static auto& live = *new std::unordered_set<const Control*>();
  return live;
}

// Lookups scan all 18 entries in order. Each kind appears exactly once, so a name maps back to a
// single kind.
constexpr std::array<std::pair<ControlKind, std::string_view>, 18> kKindNames = {{
    {ControlKind::kRootPane, "root"},
    {ControlKind::kUserPane, "user-pane"},
    {ControlKind::kStaticText, "static-text"},
    {ControlKind::kEditText, "edit-text"},
    {ControlKind::kPasswordEditText, "password-edit-text"},
    {ControlKind::kCheckBox, "check-box"},
    {ControlKind::kCheckBoxGroup, "check-box-group"},
    {ControlKind::kRadioGroup, "radio-group"},
    {ControlKind::kRadioButton, "radio-button"},
    {ControlKind::kPushButton, "push-button"},
    {ControlKind::kBevelButton, "bevel-button"},
    {ControlKind::kPopupButton, "popup-button"},
    {ControlKind::kSlider, "slider"},
    {ControlKind::kGroupBox, "group-box"},
    {ControlKind::kTab, "tab"},
    {ControlKind::kProgressIndicator, "progress-indicator"},
    {ControlKind::kDataBrowser, "data-browser"},
    {ControlKind::kImageView, "image-view"},
}};

// Moves a rectangle by an embedder's origin; each sum is cast back to 16 bits.
Rect Offset(Rect r, std::int16_t top, std::int16_t left) {
  r.top = static_cast<std::int16_t>(r.top + top);
  r.bottom = static_cast<std::int16_t>(r.bottom + top);
  r.left = static_cast<std::int16_t>(r.left + left);
  r.right = static_cast<std::int16_t>(r.right + left);
  return r;
}

// Counts direct children only, so radio buttons nested deeper and other sub-controls are ignored.
int RadioButtonCount(const Control* group) {
  int n = 0;
  for (const auto& c : group->children()) n += c->kind() == ControlKind::kRadioButton;
  return n;
}

}  // namespace

std::string_view ControlKindName(ControlKind kind) {
  for (const auto& [k, name] : kKindNames) {
    if (k == kind) return name;
  }
  // Reached only for a value outside the enumerators listed.
  return "unknown";
}

std::optional<ControlKind> ControlKindFromName(std::string_view name) {
  for (const auto& [k, n] : kKindNames) {
    // "root" is never accepted by name, so nib data cannot produce a root pane;
    // ControlKindFromName("root") gives nullopt.
    if (n == name && k != ControlKind::kRootPane) return k;
  }
  return std::nullopt;
}

// BuildControl refuses a spec with children unless its kind is one of these.
bool IsEmbedderKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::kRootPane:
    case ControlKind::kUserPane:
    case ControlKind::kGroupBox:
    case ControlKind::kCheckBoxGroup:
    case ControlKind::kRadioGroup:
    case ControlKind::kTab:
      return true;
    default:
      return false;
  }
}

// Valid means registered by the constructor and not yet removed by the destructor.
bool IsValidControlHandle(const Control* control) { return control && LiveControls().count(control) > 0; }

Control::Control(ControlKind kind) {
  s_.kind = kind;
  // Registered at construction, so handle checks accept the control from its first moment.
  LiveControls().insert(this);
}

Control::~Control() {
  // Removed before its sub-controls go, so handle checks on this control already fail while they
  // are destroyed.
  LiveControls().erase(this);
  // Sub-controls go first, while this control is still whole.
  while (!s_.children.empty()) s_.children.pop_back();
}

// Climbs to the topmost embedder. Only a root control has an owner, so a tree with no window gives
// nullptr.
Window* Control::window() const {
  const Control* c = this;
  while (c->s_.parent) c = c->s_.parent;
  return c->s_.owner;
}

// Example: an enabled check box inside a disabled group box reports dimmed, although its own
// highlight is 0.
bool Control::dimmed() const {
  for (const Control* c = this; c; c = c->s_.parent) {
    if (c->s_.hilite == kControlInactivePart) return true;
  }
  return false;
}

bool Control::visible() const {
  for (const Control* c = this; c; c = c->s_.parent) {
    if (!c->s_.visible) return false;
  }
  return true;
}

// Events bubble from a control to its embedder, and from a root control to its window.
EventTarget* Control::NextTarget() const {
  if (s_.parent) return s_.parent;
  return s_.owner;
}

OSStatus Control::StandardHandle(Event& event) {
  const bool edit = s_.kind == ControlKind::kEditText || s_.kind == ControlKind::kPasswordEditText;
  if (event.event_class() == kEventClassControl) {
    Control* direct = nullptr;
    // A control event aimed at another control, or carrying no direct object, is left unhandled
    // for the next target.
    if (!event.Get(kEventParamDirectObject, &direct) || direct != this) return eventNotHandledErr;
    if (event.kind() == kEventControlClick) return detail::StandardClick(this, event);
    // Every other control event kind falls through to the not-handled return below.
    if (event.kind() == kEventControlDraw) return noErr;  // its standard look
    return eventNotHandledErr;
  }
  // Only edit kinds take raw key down and repeat; key up and all other controls fall through.
  if (event.event_class() == kEventClassKeyboard && edit &&
      (event.kind() == kEventRawKeyDown || event.kind() == kEventRawKeyRepeat)) {
    return detail::StandardEditKey(this, event);
  }
  if (event.event_class() == kEventClassCommand && event.kind() == kEventCommandProcess && edit) {
    HICommand command;
    // Paste is the only command an edit field handles itself; other commands return not handled.
    if (event.Get(kEventParamDirectObject, &command) && command.commandID == kHICommandPaste) {
      return detail::StandardEditPaste(this);
    }
  }
  return eventNotHandledErr;
}

EventTargetRef GetControlEventTarget(Control* control) {
  // A stale or null control gives a null target, not a dangling one.
  return IsValidControlHandle(control) ? control : nullptr;
}

namespace detail {

// A control counts as inside itself.
bool IsInside(const Control* ancestor, const Control* control) {
  for (const Control* c = control; c; c = c->parent()) {
    if (c == ancestor) return true;
  }
  return false;
}

// The returned pointer stays usable only while the parent owns the child.
Control* Adopt(Control* parent, std::unique_ptr<Control> child) {
  Control* raw = child.get();
  ControlAccess::S(raw).parent = parent;
  ControlAccess::S(parent).children.push_back(std::move(child));
  return raw;
}

// Builds a spec and its sub-controls depth first. It returns nullptr when any spec in the tree has
// children but is not an embedder kind, and the part already built is destroyed with it.
std::unique_ptr<Control> BuildControl(const ControlSpec& spec, Control* parent, std::int16_t origin_top,
                                      std::int16_t origin_left, Window* window) {
  if (!spec.children.empty() && !IsEmbedderKind(spec.kind)) return nullptr;
  auto control = ControlAccess::Make(spec.kind);
  ControlState& s = ControlAccess::S(control.get());
  s.parent = parent;  // so that sub-controls built below can find their embedder
  s.id = spec.id;
  s.title = spec.title;
  s.text = spec.text;
  // Lengths are counted in characters; text longer than kMaxEditTextChars is cut to that many
  // characters through their byte offset.
  s.text_chars = CharCount(s.text);
  if (s.text_chars > kMaxEditTextChars) {
    s.text.resize(ByteOffset(s.text, kMaxEditTextChars));
    s.text_chars = kMaxEditTextChars;
  }
  // Puts the caret at the end. The cap keeps the count within int16 (at most 0x7FFF).
  s.selection.selStart = s.selection.selEnd = static_cast<std::int16_t>(s.text_chars);
  // Spec bounds are relative to the embedder; adding its window-coordinate origin gives window
  // coordinates. Example: embedder at top 10, left 20 and a child spec at 5,5 gives 15,25.
  s.bounds = Offset(spec.bounds, origin_top, origin_left);
  s.command = spec.command;
  s.visible = spec.visible;
  // A disabled spec is stored as highlight 255, which dimmed() reads through every embedder.
  s.hilite = spec.enabled ? kControlNoPart : kControlInactivePart;
  s.toggles = spec.toggles;
  s.indeterminate = spec.indeterminate;
  // With no explicit setting, only the two check box kinds toggle on their own.
  s.auto_toggle = spec.auto_toggle.value_or(spec.kind == ControlKind::kCheckBox ||
                                            spec.kind == ControlKind::kCheckBoxGroup);
  if (spec.icon) {
    s.content.contentType = kControlContentIconRef;
    s.content.iconRef = spec.icon;
  }

  // The default range for each kind; a spec with has_range replaces it below.
  std::int32_t minimum = 0, maximum = 0;
  switch (spec.kind) {
    case ControlKind::kCheckBox:
    case ControlKind::kCheckBoxGroup:
    case ControlKind::kRadioButton:
    case ControlKind::kBevelButton:
    case ControlKind::kPushButton:
      maximum = 1;
      break;
    case ControlKind::kPopupButton: {
      s.menu = std::make_unique<Menu>(control.get());
      auto& items = MenuAccess::Items(s.menu.get());
      for (const auto& item : spec.menu) items.push_back(MenuItem{item.text, item.enabled, item.command, {}, 0});
      // A popup's range is 1..item count; an empty menu gives 0..0.
      minimum = items.empty() ? 0 : 1;
      maximum = static_cast<std::int32_t>(items.size());
      break;
    }
    case ControlKind::kTab:
      for (const auto& name : spec.tabs) s.tabs.push_back(ControlTabInfoRecV1{1, 0, name});
      minimum = s.tabs.empty() ? 0 : 1;
      maximum = static_cast<std::int32_t>(s.tabs.size());
      break;
    case ControlKind::kSlider:
    case ControlKind::kProgressIndicator:
      maximum = 100;
      break;
    case ControlKind::kDataBrowser:
      s.browser = std::make_unique<DataBrowserModel>();
      s.browser->columns = spec.columns;
      break;
    default:
      break;
  }
  if (spec.has_range) {
    minimum = spec.minimum;
    maximum = spec.maximum;
  }
  s.minimum = minimum;
  s.maximum = maximum;
  std::int32_t value = spec.value;
  // A popup or tab left at value 0 starts on its first entry. Example: 3 items and value 0 gives
  // 1; an empty menu keeps 0.
  if (value == 0 && minimum > 0 && (spec.kind == ControlKind::kPopupButton || spec.kind == ControlKind::kTab)) {
    value = minimum;
  }

  // Children take this control's window-coordinate top-left as their origin; one failing child
  // fails the whole build.
  for (const auto& child_spec : spec.children) {
    auto child = BuildControl(child_spec, control.get(), s.bounds.top, s.bounds.left, window);
    if (!child) return nullptr;
    Adopt(control.get(), std::move(child));
  }
  // A radio group's range is always 0..its direct radio buttons, counted once they exist; this
  // overrides has_range.
  if (spec.kind == ControlKind::kRadioGroup) {
    s.minimum = 0;
    s.maximum = RadioButtonCount(control.get());
  }
  // Clamps into the range. Example: a radio group with 3 buttons and value 5 gets 3; value -1 gets
  // 0.
  s.value = std::max(s.minimum, std::min(value, s.maximum));
  if (spec.kind == ControlKind::kRadioGroup) {
    int index = 0;
    for (auto& child : s.children) {
      if (child->kind() == ControlKind::kRadioButton) {
        // Only radio buttons are numbered; the n-th one gets 1 and the rest 0, and group value 0
        // clears them all.
        ControlAccess::S(child.get()).value = (++index == s.value) ? 1 : 0;
      }
    }
  }
  // When several specs carry the flag, the last one built is the one the window keeps.
  if (window && spec.is_default) WindowAccess::S(window).default_button = control.get();
  if (window && spec.is_cancel) WindowAccess::S(window).cancel_button = control.get();
  return control;
}

}  // namespace detail
}  // namespace pf
