// The GTK front end in this process, on the tests' Xvfb display: every control kind becomes the
// widget that shows it, the widgets follow the model's changes at once (values, texts, dimming,
// hiding, menus, icons, images, list rows, what a pane draws), and gestures on the widgets go
// through the model, whose handlers decide.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "host/gtk/glib_wait_backend.h"
#include "host/gtk/gtk_front_end.h"
#include "host/gtk/screenshots.h"
#include "host/gtk/text_room.h"
#include "host/gtk/widget_gestures.h"
#include "host/script_front_end.h"
#include "platform/toolkit/toolkit.h"
#include "gtk_display.h"

namespace gtk_test {
namespace {

using namespace vantorel::host::gtk;

// One control of each kind the front end maps, each found by its id under the window signature
// 'kind'. Bounds read top, left, bottom, right, so image view 15 at "290 10 330 60" is 50 wide.
// Radio group 6 starts on its first button, and popup 9's second item is dimmed.
constexpr char kEveryKind[] = R"(<nib version="1">
  <window name="Kinds" title="Every kind" bounds="50 50 400 500" signature="kind">
    <control kind="static-text" id="1" text="Label:" bounds="10 10 26 100"/>
    <control kind="edit-text" id="2" text="abc" bounds="10 110 28 300"/>
    <control kind="password-edit-text" id="3" bounds="34 110 52 300"/>
    <control kind="check-box" id="4" title="Check" bounds="60 10 78 200"/>
    <control kind="check-box-group" id="5" title="Group check" bounds="84 10 140 240">
      <control kind="push-button" id="51" title="Inside" bounds="24 10 44 100"/>
    </control>
    <control kind="radio-group" id="6" value="1" bounds="150 10 190 200">
      <control kind="radio-button" title="One" bounds="0 0 18 180"/>
      <control kind="radio-button" title="Two" bounds="20 0 38 180"/>
    </control>
    <control kind="push-button" id="7" title="Push" bounds="200 10 220 100" default="true"/>
    <control kind="bevel-button" id="8" icon="lock" toggles="true" value="1" bounds="200 110 220 130"/>
    <control kind="popup-button" id="9" bounds="230 10 250 200">
      <item text="First"/>
      <item text="Dimmed" enabled="false"/>
      <item text="Third"/>
    </control>
    <control kind="slider" id="10" min="0" max="50" value="10" bounds="260 10 280 200"/>
    <control kind="group-box" id="11" title="Box" bounds="10 310 120 490">
      <control kind="static-text" id="111" text="In the box" bounds="24 10 40 160"/>
    </control>
    <control kind="tab" id="12" bounds="130 310 200 490">
      <tab title="A"/>
      <tab title="B"/>
    </control>
    <control kind="progress-indicator" id="13" value="25" bounds="210 310 226 490"/>
    <control kind="data-browser" id="14" columns="file" bounds="240 310 340 490"/>
    <control kind="image-view" id="15" bounds="290 10 330 60"/>
    <control kind="user-pane" id="16" bounds="290 70 330 130"/>
  </window>
</nib>)";

// The list's only column, matching columns="file" in the nib.
constexpr pf::DataBrowserPropertyID kFile = pf::FourCC("file");

// The list's item-data callback, which answers only reads of the file column: item n gets the text
// "Folder n", and item 2 also gets the locked icon. Any set request or other property gets
// errDataBrowserPropertyNotSupported.
pf::OSStatus ListCell(pf::ControlRef, pf::DataBrowserItemID item, pf::DataBrowserPropertyID property,
                      pf::DataBrowserItemDataRef data, bool set) {
  if (set || property != kFile) return pf::errDataBrowserPropertyNotSupported;
  pf::SetDataBrowserItemDataText(data, "Folder " + std::to_string(item));
  if (item == 2) pf::SetDataBrowserItemDataIcon(data, {pf::kSystemIconsCreator, pf::kLockedIcon});
  return pf::noErr;
}

// A control draw handler that reads the drawing context and the control from the event and fills
// the control's whole bounds with opaque red (1, 0, 0, 1). The screenshot check later samples this
// red.
pf::OSStatus DrawRed(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  pf::DrawContext* context = nullptr;
  pf::GetEventParameter(event, pf::kEventParamCGContextRef, pf::typeCGContextRef, nullptr, sizeof context, nullptr,
                        &context);
  pf::ControlRef control = nullptr;
  pf::GetEventParameter(event, pf::kEventParamDirectObject, pf::typeControlRef, nullptr, sizeof control, nullptr,
                        &control);
  context->SetFillColor(1, 0, 0, 1);
  context->FillRect(control->bounds());
  return pf::noErr;
}

// Drops every key but digits, as the panes' PIN fields do.
pf::OSStatus DigitsOnly(pf::EventHandlerCallRef, pf::EventRef event, void*) {
  char code = 0;
  pf::GetEventParameter(event, pf::kEventParamKeyMacCharCodes, pf::typeChar, nullptr, 1, nullptr, &code);
  // Returning noErr marks the key handled, which swallows it. eventNotHandledErr lets a digit go
  // on to the field, so typing "4a2" leaves "42".
  return code >= '0' && code <= '9' ? pf::eventNotHandledErr : pf::noErr;
}

// Shows the nib's "Kinds" window through the GTK front end for each test. A subclass swaps the nib
// through NibText.
class ControlViewsTest : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP here skips the test body, so no test runs without a display.
    if (!OpenTestDisplay()) GTEST_SKIP() << "no Xvfb display to show windows on";
    installation_ = std::make_unique<vantorel::host::FrontEndInstallation>(front_end_);
    std::string error;
    auto nib = pf::NibReference::Parse(NibText(), &error);
    ASSERT_TRUE(nib) << error;
    ASSERT_EQ(pf::CreateWindowFromNib(nib, "Kinds", &window_), pf::noErr);
    pf::ShowWindow(window_);
  }
  // Takes the front end out before resetting the toolkit, which is the reverse of SetUp's order.
  void TearDown() override {
    installation_.reset();
    pf::ResetToolkit();
  }

  // The nib with the window "Kinds" (signature 'kind') that the test shows.
  virtual const char* NibText() const { return kEveryKind; }

  // Looks a control up by the 'kind' signature and its nib id. A failed lookup records a failure
  // naming the id and returns nullptr.
  pf::ControlRef Control(std::int32_t id) {
    const pf::ControlID control_id{pf::FourCC("kind"), id};
    pf::ControlRef control = nullptr;
    EXPECT_EQ(pf::GetControlByID(window_, &control_id, &control), pf::noErr) << id;
    return control;
  }
  // Returns the widget that takes input, which can differ from the view's outer widget: for
  // check-box group 5 it is a check button, while the outer widget is a frame. It returns nullptr
  // when the control has no view.
  GtkWidget* WidgetOf(std::int32_t id) {
    ControlView* view = front_end_.ViewOf(Control(id));
    return view ? view->input_widget() : nullptr;
  }
  bool Active(GtkWidget* widget) { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != FALSE; }
  // Radio buttons have no ids, so the n-th button (counting from 1) is taken from group 6's
  // children.
  GtkWidget* RadioWidget(int n) {
    return front_end_.ViewOf(Control(6)->children()[static_cast<std::size_t>(n - 1)].get())->widget();
  }

  // Members are destroyed in reverse order, so the run loop outlives the front end that uses it.
  GlibRunLoopInstallation run_loop_;
  GtkFrontEnd front_end_;
  std::unique_ptr<vantorel::host::FrontEndInstallation> installation_;
  pf::WindowRef window_ = nullptr;
};

// Checks each control's widget type and starting state from the nib. Radio value 1 makes the first
// button active, and progress value 25 shows as fraction 0.25.
TEST_F(ControlViewsTest, EveryKindLooksLikeWhatItIs) {
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(WidgetOf(1))), "Label:");
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(WidgetOf(2))), "abc");
  EXPECT_TRUE(gtk_entry_get_visibility(GTK_ENTRY(WidgetOf(2))));
  EXPECT_FALSE(gtk_entry_get_visibility(GTK_ENTRY(WidgetOf(3)))) << "a password field shows bullets";
  EXPECT_TRUE(GTK_IS_CHECK_BUTTON(WidgetOf(4)));
  EXPECT_TRUE(GTK_IS_CHECK_BUTTON(WidgetOf(5)));
  EXPECT_TRUE(GTK_IS_FRAME(front_end_.ViewOf(Control(5))->widget())) << "a check box group is a frame";
  EXPECT_TRUE(GTK_IS_RADIO_BUTTON(RadioWidget(1)));
  EXPECT_TRUE(Active(RadioWidget(1)));
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(WidgetOf(7))), "Push");
  EXPECT_TRUE(gtk_widget_has_default(WidgetOf(7))) << "the window's default button";
  EXPECT_TRUE(GTK_IS_TOGGLE_BUTTON(WidgetOf(8)));
  EXPECT_TRUE(Active(WidgetOf(8)));
  EXPECT_TRUE(GTK_IS_COMBO_BOX(WidgetOf(9)));
  EXPECT_TRUE(GTK_IS_SCALE(WidgetOf(10)));
  EXPECT_DOUBLE_EQ(gtk_range_get_value(GTK_RANGE(WidgetOf(10))), 10.0);
  EXPECT_STREQ(gtk_frame_get_label(GTK_FRAME(WidgetOf(11))), "Box");
  EXPECT_EQ(gtk_notebook_get_n_pages(GTK_NOTEBOOK(WidgetOf(12))), 2);
  EXPECT_DOUBLE_EQ(gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(WidgetOf(13))), 0.25);
  EXPECT_TRUE(GTK_IS_TREE_VIEW(WidgetOf(14)));
  EXPECT_TRUE(GTK_IS_IMAGE(WidgetOf(15)));
}

TEST_F(ControlViewsTest, WidgetsFollowTheModelAtOnce) {
  // Each model call is checked on the widget straight after, with no run-loop turn in between.
  pf::SetControlValue(Control(4), 1);
  EXPECT_TRUE(Active(WidgetOf(4)));
  pf::SetControlValue(Control(6), 2);
  EXPECT_TRUE(Active(RadioWidget(2)));
  EXPECT_FALSE(Active(RadioWidget(1)));
  // Value 0 leaves every radio button inactive.
  pf::SetControlValue(Control(6), 0);
  EXPECT_FALSE(Active(RadioWidget(1)));
  EXPECT_FALSE(Active(RadioWidget(2))) << "no button chosen";
  pf::SetControlValue(Control(10), 40);
  EXPECT_DOUBLE_EQ(gtk_range_get_value(GTK_RANGE(WidgetOf(10))), 40.0);
  // Popup values count from 1 and the combo box's active index counts from 0, so value 3 shows as
  // index 2.
  pf::SetControlValue(Control(9), 3);
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(WidgetOf(9))), 2);

  const std::string text = "new text";
  // The text is passed as the address of a std::string, with sizeof of the string object as its
  // size.
  pf::SetControlData(Control(2), 0, pf::kControlEditTextCFStringTag, sizeof text, &text);
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(WidgetOf(2))), "new text");
  pf::SetControlTitleWithCFString(Control(7), "Renamed");
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(WidgetOf(7))), "Renamed");

  // Dimming and hiding an embedder reach everything inside it.
  pf::HiliteControl(Control(5), pf::kControlInactivePart);
  EXPECT_FALSE(gtk_widget_is_sensitive(WidgetOf(51)));
  pf::HiliteControl(Control(5), pf::kControlNoPart);
  EXPECT_TRUE(gtk_widget_is_sensitive(WidgetOf(51)));
  pf::HideControl(Control(11));
  EXPECT_FALSE(gtk_widget_get_visible(WidgetOf(111)));
  pf::ShowControl(Control(11));
  EXPECT_TRUE(gtk_widget_get_visible(WidgetOf(111)));

  pf::MenuItemIndex added = 0;
  // Appending to the popup's menu adds a row to the combo box's model: the three nib items plus
  // "Fourth" make 4.
  pf::AppendMenuItemTextWithCFString(pf::GetControlPopupMenuHandle(Control(9)), "Fourth", 0, 0, &added);
  EXPECT_EQ(gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(WidgetOf(9))), nullptr), 4);
}

TEST_F(ControlViewsTest, DimmedMenuItemsAndListIconsAreShown) {
  GtkTreeModel* menu = gtk_combo_box_get_model(GTK_COMBO_BOX(WidgetOf(9)));
  GtkTreeIter item;
  ASSERT_TRUE(gtk_tree_model_iter_nth_child(menu, &item, nullptr, 1));
  gboolean enabled = TRUE;
  // Column 1 of the combo box's model holds an item's enabled flag. Row 1 is the nib's dimmed
  // second item.
  gtk_tree_model_get(menu, &item, 1, &enabled, -1);
  EXPECT_FALSE(enabled) << "the dimmed item";

  pf::DataBrowserCallbacks callbacks;
  pf::InitDataBrowserCallbacks(&callbacks);
  callbacks.itemDataCallback = ListCell;
  pf::SetDataBrowserCallbacks(Control(14), &callbacks);
  const pf::DataBrowserItemID items[] = {1, 2};
  // The rows' texts and icons come from ListCell: "Folder n" for each item, and an icon for item 2
  // only.
  pf::AddDataBrowserItems(Control(14), pf::kDataBrowserNoItem, 2, items, pf::kDataBrowserItemNoProperty);
  // Selects item 2 alone, so only the second row reports selected.
  pf::SetDataBrowserSelectedItems(Control(14), 1, &items[1], pf::kDataBrowserItemsAssign);
  ControlView* list = front_end_.ViewOf(Control(14));
  const nlohmann::json rows = DescribeWidgets(*list, front_end_)["rows"];
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (nlohmann::json{{"text", "Folder 1"}, {"icon", false}, {"selected", false}}));
  EXPECT_EQ(rows[1], (nlohmann::json{{"text", "Folder 2"}, {"icon", true}, {"selected", true}}));
}

// The picture of an icon or image: its pixels, to compare.
std::vector<guchar> Pixels(GtkWidget* image) {
  GdkPixbuf* picture = gtk_image_get_pixbuf(GTK_IMAGE(image));
  if (!picture) return {};
  const guchar* bytes = gdk_pixbuf_read_pixels(picture);
  return std::vector<guchar>(bytes, bytes + gdk_pixbuf_get_byte_length(picture));
}

TEST_F(ControlViewsTest, LockIconsImagesAndDrawingAreShown) {
  // The same image widget is read again after the content change, so the test expects the button
  // to keep its image widget and change the picture in it.
  GtkWidget* lock_image = gtk_button_get_image(GTK_BUTTON(WidgetOf(8)));
  const std::vector<guchar> locked = Pixels(lock_image);
  ASSERT_FALSE(locked.empty());
  pf::ControlButtonContentInfo content;
  content.contentType = pf::kControlContentIconRef;
  content.iconRef = {pf::kSystemIconsCreator, pf::kUnlockedIcon};
  pf::SetBevelButtonContentInfo(Control(8), &content);
  const std::vector<guchar> unlocked = Pixels(lock_image);
  ASSERT_FALSE(unlocked.empty());
  EXPECT_NE(locked, unlocked) << "the open padlock differs from the closed one";

  auto image = std::make_shared<pf::RgbaImage>();
  image->width = 2;
  image->height = 2;
  // The four pixels are each 0, 0, 255, 255 in RGBA. View 15 is 50 wide (left 10, right 60), so
  // the 2-pixel image is scaled to 50, and byte 2 of the first pixel stays 255.
  image->pixels = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  pf::HIImageViewSetImage(Control(15), image);
  GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(WidgetOf(15)));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(shown), 50) << "scaled to the view";
  EXPECT_EQ(gdk_pixbuf_read_pixels(shown)[2], 255);

  // A user pane that a pane draws into: the colour shows in the window.
  static const pf::EventTypeSpec kDraw[] = {{pf::kEventClassControl, pf::kEventControlDraw}};
  // User pane 16 spans rows 290 to 330 and columns 70 to 130. Draw1Control asks it to draw, which
  // runs DrawRed.
  pf::InstallControlEventHandler(Control(16), DrawRed, 1, kDraw, nullptr, nullptr);
  pf::Draw1Control(Control(16));
  const std::filesystem::path file = std::filesystem::path(VANTOREL_ARTIFACTS_DIR) / "every-kind.png";
  std::filesystem::create_directories(file.parent_path());
  GtkWidget* toplevel = GTK_WIDGET(front_end_.ViewOfWindow(window_)->toplevel());
  // Waits up to 5 seconds for GTK to give the window a real width before the picture is taken.
  pf::RunLoop::Main().Run([toplevel] { return gtk_widget_get_allocated_width(toplevel) > 1; }, 5.0);
  std::string error;
  ASSERT_TRUE(SaveWindowPicture(toplevel, file, &error)) << error;
  GdkPixbuf* picture = gdk_pixbuf_new_from_file(file.c_str(), nullptr);
  ASSERT_NE(picture, nullptr);
  // Row 310, column 100 lies inside the user pane's bounds, so that pixel of the window picture
  // must be DrawRed's red.
  const guchar* centre = gdk_pixbuf_read_pixels(picture) + 310 * gdk_pixbuf_get_rowstride(picture) +
                         100 * gdk_pixbuf_get_n_channels(picture);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[2], 0);
  g_object_unref(picture);
}

TEST_F(ControlViewsTest, GesturesGoThroughTheModelsHandlers) {
  static const pf::EventTypeSpec kKey[] = {{pf::kEventClassKeyboard, pf::kEventRawKeyDown}};
  pf::InstallControlEventHandler(Control(3), DigitsOnly, 1, kKey, nullptr, nullptr);
  // The key handler runs before the field changes: the model and the entry both end up without the
  // letter.
  TypeText(WidgetOf(3), "4a2");
  EXPECT_EQ(Control(3)->text(), "42");
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(WidgetOf(3))), "42") << "the letter never reached the field";

  ClickWidget(WidgetOf(4));
  EXPECT_EQ(Control(4)->value(), 1);
  ClickWidget(RadioWidget(2));
  EXPECT_EQ(Control(6)->value(), 2);
  // Choosing the dimmed item (index 1) from GTK is refused. The control stays at value 1 (First),
  // and the widget returns to index 0.
  gtk_combo_box_set_active(GTK_COMBO_BOX(WidgetOf(9)), 1);
  EXPECT_EQ(Control(9)->value(), 1) << "a dimmed item cannot be chosen";
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(WidgetOf(9))), 0) << "and the menu shows the model's item";

  // A dimmed control refuses the click, and its widget keeps showing the model's value.
  pf::HiliteControl(Control(4), pf::kControlInactivePart);
  // A dimmed control's widget still receives the click, but the front end refuses it and records
  // errControlHiddenOrDisabled as the last input status.
  ClickWidget(WidgetOf(4));
  EXPECT_EQ(Control(4)->value(), 1);
  EXPECT_TRUE(Active(WidgetOf(4)));
  EXPECT_EQ(front_end_.last_input_status(), pf::errControlHiddenOrDisabled);
}

// ---- room for the texts at the window's font, and the window's size

// Texts wider than their nib bounds: one with free room to its right, ones whose row is taken
// (one over a column of fields, one in a frame that is full), padlocks without a title of their own.
constexpr char kCrowded[] = R"(<nib version="1">
  <window name="Kinds" title="Crowded" bounds="50 50 390 420" signature="kind">
    <control kind="group-box" id="1" title="Document Filing" bounds="10 10 100 250">
      <control kind="radio-group" id="6" value="1" bounds="20 10 56 100">
        <control kind="radio-button" title="Custom Folder" bounds="0 0 16 60"/>
        <control kind="radio-button" title="Temporary Storage" bounds="18 0 34 60"/>
      </control>
      <control kind="push-button" id="3" title="Stored to..." bounds="18 140 38 222"/>
    </control>
    <control kind="static-text" id="4" text="Pass code of the chosen folder:" bounds="110 10 126 80"/>
    <control kind="edit-text" id="5" bounds="110 90 128 200"/>
    <control kind="static-text" id="11" text="PIN:" bounds="140 10 156 80"/>
    <control kind="edit-text" id="12" bounds="140 90 158 200"/>
    <control kind="check-box" id="10" title="Retention and document filing on the device" bounds="180 10 198 120"/>
    <control kind="bevel-button" id="7" icon="ulck" toggles="true" bounds="179 130 199 150"/>
    <control kind="bevel-button" id="8" icon="ulck" toggles="true" bounds="206 220 226 240"/>
    <control kind="group-box" id="9" title="Billing Codes" bounds="230 10 270 250"/>
    <control kind="group-box" id="13" title="Retention" bounds="280 10 330 200">
      <control kind="static-text" id="14" text="Hold the job on the printer's hard disk until it is released there:" bounds="20 10 36 60"/>
      <control kind="edit-text" id="15" bounds="20 70 38 180"/>
    </control>
    <control kind="group-box" id="16" title="Filing" bounds="280 210 330 360"/>
  </window>
</nib>)";

// Runs the same fixture with the crowded nib. After SetUp it waits for GTK's first layout, so the
// tests measure widgets that are already laid out.
class CrowdedWindowTest : public ControlViewsTest {
 protected:
  const char* NibText() const override { return kCrowded; }
  void SetUp() override {
    ControlViewsTest::SetUp();
    // A skip or fatal assertion in ControlViewsTest::SetUp only returns from that call, so this
    // SetUp must check for it and stop too.
    if (IsSkipped() || HasFatalFailure()) return;
    toplevel_ = GTK_WIDGET(front_end_.ViewOfWindow(window_)->toplevel());
    Settle();
  }
  // Until GTK has laid out what changed.
  void Settle() {
    // First waits up to 5 seconds for a real window width. The second run never meets its
    // condition, so it just turns the loop for 0.3 seconds, letting pending resizes and relayouts
    // finish.
    pf::RunLoop::Main().Run([this] { return gtk_widget_get_allocated_width(toplevel_) > 1; }, 5.0);
    pf::RunLoop::Main().Run([] { return false; }, 0.3);
  }
  GdkRectangle Box(GtkWidget* widget) const {  // in the window's coordinates
    GdkRectangle box{0, 0, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)};
    gtk_widget_translate_coordinates(widget, toplevel_, 0, 0, &box.x, &box.y);
    return box;
  }
  // Measures the view's outer widget, not the input widget that WidgetOf returns.
  GdkRectangle BoxOf(std::int32_t id) { return Box(front_end_.ViewOf(Control(id))->widget()); }
  GdkRectangle RadioBox(int n) { return Box(RadioWidget(n)); }
  // Copies GTK's tooltip string and frees it. No tooltip gives "".
  std::string Tooltip(std::int32_t id) {
    gchar* text = gtk_widget_get_tooltip_text(WidgetOf(id));
    std::string tooltip = text ? text : "";
    g_free(text);
    return tooltip;
  }
  // Lists only the visible direct children of the window's fixed container.
  std::vector<GtkWidget*> PlacedWidgets() const {
    std::vector<GtkWidget*> widgets;
    GList* children = gtk_container_get_children(GTK_CONTAINER(front_end_.ViewOfWindow(window_)->fixed()));
    for (GList* c = children; c; c = c->next) {
      if (gtk_widget_get_visible(GTK_WIDGET(c->data))) widgets.push_back(GTK_WIDGET(c->data));
    }
    g_list_free(children);
    return widgets;
  }

  GtkWidget* toplevel_ = nullptr;
};

TEST_F(CrowdedWindowTest, TextsTakeFreeRoomOrMoveTheirNeighboursOver) {
  // CutTexts reports each text whose allotted size is smaller than it needs. Any entry fails the
  // test, with both sizes shown.
  for (const CutText& cut : CutTexts(toplevel_)) {
    ADD_FAILURE() << '"' << cut.text << "\" needs " << cut.width << "x" << cut.height << ", has " << cut.allotted_width
                  << "x" << cut.allotted_height;
  }
  const GdkRectangle frame = BoxOf(1);
  // Nothing to its right: one line, wider than its bounds, inside the frame.
  const GdkRectangle storage = RadioBox(2);  // "Temporary Storage"
  // This radio's nib width is 60 (left 0, right 60), so a width above 60 means it took the free
  // room to its right.
  EXPECT_GT(storage.width, 60);
  EXPECT_LE(storage.x + storage.width, frame.x + frame.width);
  EXPECT_LE(storage.height, 20) << "one line";
  // A button on its row: no further than the button.
  EXPECT_LE(RadioBox(1).x + RadioBox(1).width, BoxOf(3).x);
  // No room on their rows: what stands right of them moves over, a column of fields as one.
  const GdkRectangle label = BoxOf(4);
  EXPECT_LE(label.height, 20) << "one line";
  EXPECT_LE(label.x + label.width, BoxOf(5).x);
  // Fields 5 and 12 both start at left 90 in the nib. Label 4 pushes field 5 right, and field 12
  // must follow it as part of the same column.
  EXPECT_GT(BoxOf(5).x, 90);
  EXPECT_EQ(BoxOf(12).x, BoxOf(5).x) << "the fields' column stays aligned";
  const GdkRectangle check = BoxOf(10);
  EXPECT_LE(check.height, 20) << "one line";
  EXPECT_LE(check.x + check.width, BoxOf(7).x);
  // No placed widget may end past the window's right edge after the moves.
  for (GtkWidget* widget : PlacedWidgets()) {
    const GdkRectangle box = Box(widget);
    EXPECT_LE(box.x + box.width, gtk_widget_get_allocated_width(toplevel_)) << G_OBJECT_TYPE_NAME(widget);
  }
  // In a frame whose field already reaches its edge: the frame widens, and so moves the frame
  // to its right.
  const GdkRectangle retention = BoxOf(13);
  // Frame 13 is 190 wide in the nib (10 to 200). It must grow so that label 14 fits before field
  // 15 and field 15 still fits inside the frame.
  EXPECT_GT(retention.width, 190);
  EXPECT_LE(BoxOf(14).x + BoxOf(14).width, BoxOf(15).x);
  EXPECT_LE(BoxOf(15).x + BoxOf(15).width, retention.x + retention.width);
  // Frame 16 starts at 210 in the nib, just right of frame 13, so it must move past frame 13's new
  // right edge.
  EXPECT_GE(BoxOf(16).x, retention.x + retention.width);
  // A padlock is named after what it keeps: the check box on its row, or the frame under it.
  EXPECT_EQ(Tooltip(7), "Retention and document filing on the device");
  EXPECT_EQ(Tooltip(8), "Billing Codes");
  EXPECT_STREQ(atk_object_get_name(gtk_widget_get_accessible(WidgetOf(8))), "Billing Codes");
}

TEST_F(CrowdedWindowTest, ResizedDialogWindowKeepsEveryControlInside) {
  EXPECT_EQ(gtk_window_get_type_hint(GTK_WINDOW(toplevel_)), GDK_WINDOW_TYPE_HINT_DIALOG);
  ASSERT_TRUE(gtk_window_get_resizable(GTK_WINDOW(toplevel_)));
  std::vector<std::pair<GtkWidget*, GdkRectangle>> before;
  for (GtkWidget* widget : PlacedWidgets()) before.emplace_back(widget, Box(widget));
  ASSERT_FALSE(before.empty());
  const int width = gtk_widget_get_allocated_width(toplevel_);
  const int height = gtk_widget_get_allocated_height(toplevel_);
  const struct {
    int width, height;
  } sizes[] = {{width + 300, height + 200}, {width / 3, height / 3}, {width + 40, height / 2}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << "resized to " << size.width << "x" << size.height);
    gtk_window_resize(GTK_WINDOW(toplevel_), size.width, size.height);
    Settle();
    const int now_width = gtk_widget_get_allocated_width(toplevel_);
    const int now_height = gtk_widget_get_allocated_height(toplevel_);
    // The window may grow, but not below the size its controls needed at the start.
    EXPECT_GE(now_width, width) << "no smaller than its controls";
    EXPECT_GE(now_height, height);
    for (const auto& [widget, box] : before) {
      const GdkRectangle now = Box(widget);
      EXPECT_TRUE(now.x >= 0 && now.y >= 0 && now.x + now.width <= now_width && now.y + now.height <= now_height)
          << G_OBJECT_TYPE_NAME(widget) << " at " << now.x << "," << now.y << " " << now.width << "x" << now.height;
      // Every control keeps the position and size it had before any resize, whether the window
      // grew or was asked to shrink.
      EXPECT_TRUE(now.x == box.x && now.y == box.y && now.width == box.width && now.height == box.height)
          << G_OBJECT_TYPE_NAME(widget) << " moved or changed its size";
    }
  }
}

}  // namespace
}  // namespace gtk_test
