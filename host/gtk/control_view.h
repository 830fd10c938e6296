#pragma once
// The GTK widgets that show one control of the toolkit's model. The model is the truth: a view
// sets its widgets from the control whenever the model reports a change, and a person's gestures
// on the widgets go to the toolkit's input entry points (platform/toolkit/input.h) instead of
// changing the widgets themselves; afterwards the view shows what the model made of them.
//
// Widgets of one window lie flat in the window's GtkFixed at the controls' window coordinates,
// embedders before what they embed; a control's enabled and shown states are its effective ones
// (dimmed or hidden through an embedder counts).
#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/toolkit/toolkit.h"

namespace vantorel::host::gtk {

class ControlView;

// What views need from the front end that owns them.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual ControlView* ViewOf(const pf::Control* control) = 0;
  // After a gesture went to the model: its status, and a chance to show the model again. The
  // control may be gone by then.
  virtual void AfterInput(pf::Control* control, pf::OSStatus status) = 0;
};

class ControlView {
 public:
  // Creates the widgets, puts them into `fixed` and shows the control's state.
  ControlView(pf::Control* control, GtkFixed* fixed, ViewHost& host);
  ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  pf::Control* control() const { return control_; }
  // The widget placed in the window; nullptr for kinds that have none of their own (the root,
  // user panes, radio groups: their buttons have).
  GtkWidget* widget() const { return widget_; }
  // The widget a person acts on: the check box of a check box group, the list of a data
  // browser, else widget().
  GtkWidget* input_widget() const { return input_ ? input_ : widget_; }

  void Update(pf::ControlChange what);
  void Refresh();  // every part of the control's state

  // The radio group's hidden extra button: active when no visible button is chosen.
  GtkWidget* radio_none() const { return radio_none_; }
  // The list row of a data browser item; false when the list has no such item.
  bool FindListRow(pf::DataBrowserItemID item, GtkTreeIter* out) const;
  // A slider drag as a person makes it: steps while the button is held, then the release.
  void DragSliderTo(std::int32_t value);

  // The width a label, check box, radio button or push button needs for its text on one line in
  // the window's font (indicator and padding included); 0 for other kinds and hidden widgets.
  int TextNeed();
  // Where the window's layout puts the widget, apart from the control's bounds: moved right by
  // `shift` and `extra_width` wider (a frame), and its text given up to `room` pixels of width
  // from its left edge; a text that needs more wraps (taller than its bounds). Bounds changes
  // start from the bounds again.
  void Arrange(int shift, int extra_width, int room);
  // The label of a button that shows only a picture: its tooltip and accessible name.
  void NamePicture(const std::string& name);

 private:
  void Build();
  void BuildRadioButton();
  void BuildList();
  void Place();
  void ShowTitle();
  void ShowText();
  void ShowValue();
  void ShowMenu();
  void ShowIcon();
  void ShowImage();
  void ShowListItems();
  void ShowListSelection();
  void ShowTabs();
  void ShowIndeterminate();
  void ShowFontStyle();
  void ShowEnabledAndShown();
  void ShowRadioChoice(int chosen);  // radio group: 1..n, 0 none

  GtkLabel* TextLabel() const;  // nullptr for kinds without a text that TextNeed measures

  void ConnectInput();
  void Deliver(pf::OSStatus status);

  // Signal handlers (control_input.cpp).
  static void OnClicked(GtkButton* button, gpointer self);
  static void OnPopupChanged(GtkComboBox* combo, gpointer self);
  static void OnSliderMoved(GtkRange* range, gpointer self);
  static gboolean OnSliderPressed(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnSliderReleased(GtkWidget* widget, GdkEvent* event, gpointer self);
  static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static void OnPasteClipboard(GtkEntry* entry, gpointer self);
  static void OnInsertText(GtkEditable* editable, gchar* text, gint length, gint* position, gpointer self);
  static void OnDeleteText(GtkEditable* editable, gint start, gint end, gpointer self);
  static void OnSelectionMoved(GObject* object, GParamSpec* spec, gpointer self);
  static void OnListSelectionChanged(GtkTreeSelection* selection, gpointer self);
  static void OnRowActivated(GtkTreeView* list, GtkTreePath* path, GtkTreeViewColumn* column, gpointer self);
  static void OnTabSwitched(GObject* object, GParamSpec* spec, gpointer self);

  pf::Control* control_;
  GtkFixed* fixed_;
  ViewHost& host_;
  GtkWidget* widget_ = nullptr;
  GtkWidget* input_ = nullptr;
  GtkWidget* label_ = nullptr;       // the title or text label, where the kind has one
  GtkWidget* image_ = nullptr;       // bevel button icon, image view picture
  GtkWidget* radio_none_ = nullptr;  // owned reference
  GtkListStore* list_ = nullptr;     // popup menu items or data browser rows; owned reference
  guint pulse_timer_ = 0;
  pf::Rect placed_{};      // the bounds the widget was placed at
  int shift_ = 0;
  int extra_width_ = 0;
  int fitted_width_ = 0;  // 0: the bounds' width
  int fitted_height_ = 0;
  bool slider_held_ = false;
};

// The toolkit's key for a GTK key press: character code, typed text and modifiers; nullopt
// for keys the toolkit has no code for (Home, End, a modifier alone).
struct ToolkitKey {
  char code = 0;
  std::string text;
  pf::EventModifiers modifiers = 0;
};
std::optional<ToolkitKey> TranslateKey(guint keyval, GdkModifierType state);
// The GTK key value a toolkit character code is typed with (the inverse for the special keys).
guint KeyvalForCode(char code);

// While alive, widget changes are the views' own (from the model) and no signal handler
// sends them back to the model.
class ShowingModel {
 public:
  ShowingModel() { ++depth_; }
  ~ShowingModel() { --depth_; }
  ShowingModel(const ShowingModel&) = delete;
  ShowingModel& operator=(const ShowingModel&) = delete;
  static bool active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

}  // namespace vantorel::host::gtk
