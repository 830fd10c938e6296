// The entry point of certverify's dialog library (certverify/dialog_module.h).
#include <gtk/gtk.h>

#include "certverify/dialog_module.h"

namespace certverify {
namespace {

bool OpenDisplay() { return gtk_init_check(nullptr, nullptr) != FALSE; }

struct Start {
  void (*function)(void*);
  void* data;
};

void RunMainLoop(void (*start)(void* data), void* data) {
  // pending lives in this frame. The idle callback runs on the first turn of gtk_main below,
  // before this call returns.
  Start pending{start, data};
  g_idle_add(
      [](gpointer context) -> gboolean {
        const Start* call = static_cast<const Start*>(context);
        call->function(call->data);
        // Removing the idle source makes start run only once per main loop.
        return G_SOURCE_REMOVE;
      },
      &pending);
  gtk_main();
}

void QuitMainLoop() {
  // Guarded so that quitting when no loop runs does nothing, as the table's contract states.
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace
}  // namespace certverify

// Exported with C linkage so the loader finds it by the name kDialogModuleEntry. The static table
// keeps the returned pointer valid while the library stays loaded.
extern "C" __attribute__((visibility("default"))) const certverify::DialogModule* CertverifyDialogModule() {
  using namespace certverify;
  static constexpr DialogModule kModule{kDialogModuleVersion, &OpenDisplay,     &RunMainLoop,
                                        &QuitMainLoop,        &RunWarningAlert, &RunCertificateTrustPanel};
  return &kModule;
}
