#include "host/gtk/screenshots.h"

#include <cairo.h>

#include <functional>
#include <system_error>
#include <vector>

#include "host/gtk/text_room.h"
#include "host/gtk/widget_gestures.h"

namespace vantorel::host::gtk {
namespace {

constexpr double kShownLimitSeconds = 5.0;
constexpr int kFramesTried = 5;
constexpr int kPopupItemsTried = 8;

// "Stored to" -> "Stored-to": letters and digits, anything else one hyphen.
std::string FileNamePart(const std::string& text) {
  std::string part;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain) {
      part.push_back(c);
    } else if (!part.empty() && part.back() != '-') {
      part.push_back('-');
    }
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part.empty() ? "dialog" : part;
}

// Until GTK has nothing left to do now: events, layout, the lists' row measuring.
void ProcessPendingEvents() {
  pf::RunLoop::Main().Run([] { return !g_main_context_pending(nullptr); }, kShownLimitSeconds);
}

// Until the window is on the screen and GTK has painted a frame of it with nothing left pending
// after it (a list measures its rows, and then lays out its headers, only after a frame), so
// the picture shows what a person sees.
void WaitUntilDrawn(GtkWidget* toplevel) {
  pf::RunLoop::Main().Run(
      [toplevel] { return gtk_widget_get_mapped(toplevel) && gtk_widget_get_allocated_width(toplevel) > 1; },
      kShownLimitSeconds);
  GdkFrameClock* clock = gtk_widget_get_frame_clock(toplevel);
  if (!clock) return;
  for (int frame = 0; frame < kFramesTried; ++frame) {
    ProcessPendingEvents();
    bool painted = false;
    const gulong handler = g_signal_connect_swapped(
        clock, "after-paint", G_CALLBACK(+[](gpointer done, GdkFrameClock*) { *static_cast<bool*>(done) = true; }),
        &painted);
    gtk_widget_queue_draw(toplevel);
    pf::RunLoop::Main().Run([&painted] { return painted; }, kShownLimitSeconds);
    g_signal_handler_disconnect(clock, handler);
    if (!painted || !g_main_context_pending(nullptr)) return;
  }
}

void Collect(pf::ControlRef control, std::vector<pf::ControlRef>* out) {
  out->push_back(control);
  for (const auto& child : control->children()) Collect(child.get(), out);
}

}  // namespace

bool SaveWindowPicture(GtkWidget* toplevel, const std::filesystem::path& file, std::string* error) {
  WaitUntilDrawn(toplevel);
  // Lays out what changed since the last frame, so the picture shows the model as it is now.
  if (GTK_IS_CONTAINER(toplevel)) gtk_container_check_resize(GTK_CONTAINER(toplevel));
  const int width = gtk_widget_get_allocated_width(toplevel);
  const int height = gtk_widget_get_allocated_height(toplevel);
  if (width <= 1 || height <= 1) {
    *error = "the window for " + file.string() + " was never laid out";
    return false;
  }
  // A window on the screen is pictured as the screen shows it: what GTK painted there, parts
  // in windows of their own (a list's column headers) included. Else it is drawn afresh.
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (window && gdk_window_is_viewable(window)) {
    if (GdkPixbuf* shown = gdk_pixbuf_get_from_window(window, 0, 0, width, height)) {
      GError* failure = nullptr;
      const gboolean saved = gdk_pixbuf_save(shown, file.c_str(), "png", &failure, nullptr);
      g_object_unref(shown);
      if (!saved) {
        *error = "cannot write " + file.string() + ": " + (failure ? failure->message : "unknown error");
        if (failure) g_error_free(failure);
        return false;
      }
      return true;
    }
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(toplevel, cr);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *error = "cannot write " + file.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

ScreenshotTaker::ScreenshotTaker(GtkPrintDialog& dialog, GtkFrontEnd& front_end, PaneHost& host,
                                 ScriptEvents& events, std::string family, std::filesystem::path folder)
    : dialog_(dialog),
      front_end_(front_end),
      host_(host),
      events_(events),
      family_(std::move(family)),
      folder_(std::move(folder)) {
  GtkFrontEnd::Listener listener;
  listener.alert_shown = [this](const pf::AlertSpec& alert) { events_.Alert(alert); };
  listener.dialog_waiting = [this](GtkDialog* d) { DialogWaiting(d); };
  listener.modal_began = [this](pf::WindowRef window) { ModalBegan(window); };
  front_end_.set_listener(std::move(listener));
}

ScreenshotTaker::~ScreenshotTaker() {
  *alive_ = false;
  front_end_.set_listener({});
}

bool ScreenshotTaker::Take(std::string* error) {
  std::error_code failed;
  std::filesystem::create_directories(folder_, failed);
  if (failed) {
    *error = "cannot make the folder " + folder_.string() + ": " + failed.message();
    return false;
  }
  WaitUntilDrawn(GTK_WIDGET(dialog_.toplevel()));
  // The summary first, while it shows the settings the dialog opened with: exploring the panes
  // changes them.
  if (dialog_.ShowSummary()) Picture(GTK_WIDGET(dialog_.toplevel()), kSummaryEntry);
  std::vector<std::string> panes;
  for (const auto& pane : host_.panes()) panes.push_back(pane->name());
  for (const std::string& pane : panes) {
    pane_ = pane;
    alerts_ = 0;
    if (!dialog_.ShowPane(pane)) continue;  // the pane shown before refused to close
    Picture(GTK_WIDGET(dialog_.toplevel()), pane);
    ExploreShownPane();
  }
  // Leaving the last pane, as the dialog's Print would (an alert of it refusing to close is
  // pictured under that pane's name); the summary is pictured here only when the first pane
  // would not let it show at the start.
  if (dialog_.ShowSummary()) Picture(GTK_WIDGET(dialog_.toplevel()), kSummaryEntry);
  if (!error_.empty()) *error = error_;
  return error_.empty();
}

void ScreenshotTaker::Picture(GtkWidget* toplevel, const std::string& name) {
  const std::string file_name = family_ + "-" + name + ".png";
  if (!pictured_.insert(file_name).second) return;
  const std::filesystem::path file = folder_ / file_name;
  std::string error;
  if (SaveWindowPicture(toplevel, file, &error)) {
    // Texts that do not fit where they are shown, so a cut label is found without looking.
    nlohmann::json cut = nlohmann::json::array();
    for (const CutText& text : CutTexts(toplevel)) {
      cut.push_back({{"text", text.text},
                     {"size", {text.width, text.height}},
                     {"allotted", {text.allotted_width, text.allotted_height}}});
    }
    events_.Write({{"event", "screenshot"}, {"file", file.string()}, {"cut", cut}});
  } else if (error_.empty()) {
    error_ = error;
  }
}

pf::ControlRef ScreenshotTaker::ShownArea() const {
  for (const auto& child : dialog_.window().window()->root()->children()) {
    if (child->kind() == pf::ControlKind::kUserPane && child->visible()) return child.get();
  }
  return nullptr;
}

bool ScreenshotTaker::Act(pf::ControlRef control, const std::function<void(GtkWidget*)>& gesture) {
  if (!pf::IsValidControlHandle(control)) return false;
  ControlView* view = front_end_.ViewOf(control);
  if (!view || !CanActOn(view->input_widget())) return false;
  gesture(view->input_widget());
  return true;
}

void ScreenshotTaker::ClickButtons(pf::ControlRef area) {
  std::vector<pf::ControlRef> controls;
  Collect(area, &controls);
  for (pf::ControlRef control : controls) {
    if (!pf::IsValidControlHandle(control) || control->kind() != pf::ControlKind::kPushButton) continue;
    if (clicked_.count({pane_, control->id().id})) continue;
    if (Act(control, ClickWidget)) clicked_.insert({pane_, control->id().id});
  }
}

void ScreenshotTaker::ExploreShownPane() {
  pf::ControlRef area = ShownArea();
  if (!area) return;
  ClickButtons(area);
  std::vector<pf::ControlRef> controls;
  Collect(area, &controls);
  std::vector<pf::ControlRef> turned_on;
  for (pf::ControlRef control : controls) {
    if (!pf::IsValidControlHandle(control)) continue;
    switch (control->kind()) {
      case pf::ControlKind::kCheckBox:
      case pf::ControlKind::kCheckBoxGroup:
        if (control->value() == 0 && Act(control, ClickWidget)) {
          turned_on.push_back(control);
          ClickButtons(area);
        }
        break;
      case pf::ControlKind::kRadioButton:
        if (control->value() == 0 && Act(control, ClickWidget)) ClickButtons(area);
        break;
      case pf::ControlKind::kPopupButton: {
        const int items = control->menu() ? pf::CountMenuItems(control->menu()) : 0;
        for (int item = 1; item <= std::min(items, kPopupItemsTried); ++item) {
          const auto choose = [item](GtkWidget* w) { gtk_combo_box_set_active(GTK_COMBO_BOX(w), item - 1); };
          if (Act(control, choose)) ClickButtons(area);
        }
        break;
      }
      default:
        break;
    }
  }
  // Check boxes go back off, as a person undoes what they only tried: leaving the pane then
  // starts nothing they switched on (Secure Print's certificate check among them).
  for (auto it = turned_on.rbegin(); it != turned_on.rend(); ++it) {
    if (pf::IsValidControlHandle(*it) && (*it)->value() != 0) Act(*it, ClickWidget);
  }
}

void ScreenshotTaker::ModalBegan(pf::WindowRef window) {
  // Runs inside the dialog's modal loop: picture it, then cancel it as a person would.
  pf::RunLoop::Main().Post([this, window, alive = alive_] {
    if (!*alive || !pf::IsValidWindowHandle(window)) return;
    if (WindowView* view = front_end_.ViewOfWindow(window)) {
      Picture(GTK_WIDGET(view->toplevel()), pane_ + "-" + FileNamePart(window->name()));
    }
    if (pf::IsValidWindowHandle(window) && window->in_modal_loop()) pf::SendCommand(window, pf::kHICommandCancel);
    if (pf::IsValidWindowHandle(window) && window->in_modal_loop()) pf::QuitAppModalLoopForWindow(window);
  });
}

void ScreenshotTaker::DialogWaiting(GtkDialog* dialog) {
  const std::string name = (pane_.empty() ? std::string("dialog") : pane_) +
                           (GTK_IS_COLOR_CHOOSER(dialog) ? "-colours" : "-alert-" + std::to_string(++alerts_));
  pf::RunLoop::Main().Post([this, dialog, name, alive = alive_] {
    if (!*alive || front_end_.waiting_dialog() != dialog) return;
    Picture(GTK_WIDGET(dialog), name);
    if (!AnswerDialog(dialog, pf::kAlertStdAlertOKButton) && !AnswerDialog(dialog, GTK_RESPONSE_CANCEL)) {
      gtk_dialog_response(dialog, GTK_RESPONSE_DELETE_EVENT);
    }
  });
}

}  // namespace vantorel::host::gtk
