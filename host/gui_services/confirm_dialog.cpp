// The web view's confirm() answered by a native question box. The page's confirm() must return
// its answer synchronously, which no bridge call can do; WebKit's script-dialog request can wait
// for an answer without blocking the main loop.
#include <webkit2/webkit2.h>

#include <memory>

#include "host/gui_services/detail/message_dialog.h"
#include "host/gui_services/gui_services.h"

namespace ozlyn::host {
namespace {

struct ConfirmContext {
  GtkWindow* parent;
  DialogScript* script;
};

gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* request, gpointer data) {
  if (webkit_script_dialog_get_dialog_type(request) != WEBKIT_SCRIPT_DIALOG_CONFIRM) {
    return FALSE;  // alert, prompt and the leave-page question keep the web view's handling
  }
  const auto* context = static_cast<const ConfirmContext*>(data);
  detail::MessageOptions options;
  options.message = webkit_script_dialog_get_message(request);
  options.buttons = detail::MessageButtons::okCancel;
  // Answered during the signal (the test seam): WebKit completes the request itself. Answered
  // later (a shown dialog): keep the request alive and close it then.
  struct Pending {
    WebKitScriptDialog* request;
    bool answered = false;
    bool heldOpen = false;
  };
  auto pending = std::make_shared<Pending>(Pending{request});
  detail::showMessageDialog(context->parent, context->script, options, "confirm", true,
                            [pending](std::optional<bool> confirmed) {
                              pending->answered = true;
                              webkit_script_dialog_confirm_set_confirmed(pending->request,
                                                                         confirmed.value_or(false));
                              if (!pending->heldOpen) return;
                              webkit_script_dialog_close(pending->request);
                              webkit_script_dialog_unref(pending->request);
                            });
  if (!pending->answered) {
    webkit_script_dialog_ref(request);
    pending->heldOpen = true;
  }
  return TRUE;
}

}  // namespace

void connectConfirmDialog(WebKitWebView* view, GtkWindow* parent, DialogScript* testScript) {
  g_signal_connect_data(
      view, "script-dialog", G_CALLBACK(onScriptDialog), new ConfirmContext{parent, testScript},
      [](gpointer data, GClosure*) { delete static_cast<ConfirmContext*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace ozlyn::host
