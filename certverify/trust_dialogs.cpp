#include "certverify/trust_dialogs.h"

#include <gtk/gtk.h>

namespace certverify {
namespace {

// The program is started in the background by the print dialog: its window must come up on top.
gint RunInFront(GtkWidget* dialog) {
  // Kept above other windows and centred, then presented, before the nested loop of gtk_dialog_run
  // starts.
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_window_present(GTK_WINDOW(dialog));
  // Returns the button's response id, or a different id when the window is closed, which callers
  // treat as not accepted.
  return gtk_dialog_run(GTK_DIALOG(dialog));
}

// Wraps at about 60 characters and aligns left; it is selectable so the user can copy values such
// as the fingerprint.
GtkWidget* WrappingLabel(const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_selectable(GTK_LABEL(label), TRUE);
  return label;
}

// The title sits right-aligned and top-aligned in column 0, so it stays level with the first line
// of a value that wraps in column 1.
void AddCertificateRow(GtkGrid* grid, int row, const std::string& title, const std::string& value) {
  GtkWidget* titleLabel = gtk_label_new((title + ":").c_str());
  gtk_label_set_xalign(GTK_LABEL(titleLabel), 1.0f);
  gtk_widget_set_valign(titleLabel, GTK_ALIGN_START);
  GtkStyleContext* style = gtk_widget_get_style_context(titleLabel);
  gtk_style_context_add_class(style, "dim-label");
  gtk_grid_attach(grid, titleLabel, 0, row, 1, 1);
  gtk_grid_attach(grid, WrappingLabel(value), 1, row, 1, 1);
}

// Five rows, each with a localized title, inside a frame titled "Certificate".
GtkWidget* CertificateView(const CertificateSummary& certificate, const LocalizedStrings& strings) {
  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
  gtk_grid_set_column_spacing(GTK_GRID(grid), 8);
  gtk_container_set_border_width(GTK_CONTAINER(grid), 8);
  AddCertificateRow(GTK_GRID(grid), 0, strings.Get("Subject"), certificate.subject);
  AddCertificateRow(GTK_GRID(grid), 1, strings.Get("Issuer"), certificate.issuer);
  AddCertificateRow(GTK_GRID(grid), 2, strings.Get("Valid from"), certificate.validFrom);
  AddCertificateRow(GTK_GRID(grid), 3, strings.Get("Valid until"), certificate.validUntil);
  AddCertificateRow(GTK_GRID(grid), 4, strings.Get("SHA-256 fingerprint"), certificate.sha256Fingerprint);
  GtkWidget* frame = gtk_frame_new(strings.Get("Certificate").c_str());
  gtk_container_add(GTK_CONTAINER(frame), grid);
  return frame;
}

}  // namespace

void RunWarningAlert(const std::string& message, const LocalizedStrings& strings, void** panel) {
  GtkWidget* alert = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s",
                                            message.c_str());
  gtk_window_set_title(GTK_WINDOW(alert), kAlertWindowTitle);
  gtk_dialog_add_button(GTK_DIALOG(alert), strings.Get("OK").c_str(), GTK_RESPONSE_OK);
  gtk_dialog_set_default_response(GTK_DIALOG(alert), GTK_RESPONSE_OK);
  *panel = alert;
  RunInFront(alert);
  *panel = nullptr;
  gtk_widget_destroy(alert);
}

TrustPanelAnswer RunCertificateTrustPanel(const std::string& message, const CertificateSummary& certificate,
                                          const LocalizedStrings& strings, void** panel) {
  GtkWidget* dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(dialog), strings.Get(kTrustPanelTitleKey).c_str());
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_dialog_add_button(GTK_DIALOG(dialog), strings.Get("Cancel").c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog), strings.Get("Continue").c_str(), GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);

  GtkWidget* header = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_box_pack_start(GTK_BOX(header), gtk_image_new_from_icon_name("dialog-warning", GTK_ICON_SIZE_DIALOG), FALSE,
                     FALSE, 0);
  GtkWidget* messageLabel = WrappingLabel(message);
  // The message is escaped before it is wrapped in bold markup, so characters such as < or & show
  // literally instead of breaking the markup.
  gchar* boldMessage = g_markup_printf_escaped("<b>%s</b>", message.c_str());
  gtk_label_set_markup(GTK_LABEL(messageLabel), boldMessage);
  g_free(boldMessage);
  gtk_box_pack_start(GTK_BOX(header), messageLabel, TRUE, TRUE, 0);

  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(content), 12);
  gtk_box_set_spacing(GTK_BOX(content), 12);
  gtk_box_pack_start(GTK_BOX(content), header, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(content), CertificateView(certificate, strings), FALSE, FALSE, 0);
  // Only the content area is shown here; the buttons come from gtk_dialog_add_button.
  gtk_widget_show_all(content);
  // Focus goes to "Continue", matching the default response, so Enter accepts.
  gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT));

  *panel = dialog;
  const gint response = RunInFront(dialog);
  *panel = nullptr;
  gtk_widget_destroy(dialog);
  // Any response other than "Continue", including closing the window, counts as cancel.
  return response == GTK_RESPONSE_ACCEPT ? TrustPanelAnswer::kContinue : TrustPanelAnswer::kCancel;
}

}  // namespace certverify
