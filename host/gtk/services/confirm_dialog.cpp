// The web view's confirm() and leave-page question answered by a native question box, and the
// host's own leave-page question. The page's confirm() must return its answer synchronously,
// which no bridge call can do; WebKit's script-dialog request can wait for an answer without
// blocking the main loop.
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "host/gtk/services/detail/message_dialog.h"
#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

struct ConfirmContext {
  GtkWindow* parent;
  DialogScript* script;
};

struct Question {
  detail::MessageOptions options;
  std::string_view kind;  // as the test seam records it
};

Question leavePageQuestion() {
  Question question;
  question.options.message = kLeavePageQuestion;
  question.options.buttons = detail::MessageButtons::leaveStay;
  question.kind = "leave-page";
  return question;
}

// The question the page asks with confirm(), or the leave-page question its beforeunload handler
// asks; nothing for the dialogs that keep the web view's own handling (alert, prompt).
std::optional<Question> questionFor(WebKitScriptDialog* request) {
  Question question;
  switch (webkit_script_dialog_get_dialog_type(request)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      question.options.message = webkit_script_dialog_get_message(request);
      question.options.buttons = detail::MessageButtons::okCancel;
      question.kind = "confirm";
      return question;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      // A page's own text is not shown here, as in any browser.
      return leavePageQuestion();
    default:
      return std::nullopt;
  }
}

gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* request, gpointer data) {
  const std::optional<Question> question = questionFor(request);
  if (!question) return FALSE;
  const auto* context = static_cast<const ConfirmContext*>(data);
  // Answered during the signal (the test seam): WebKit completes the request itself. Answered
  // later (a shown dialog): keep the request alive and close it then.
  struct Pending {
    WebKitScriptDialog* request;
    bool answered = false;
    bool heldOpen = false;
  };
  auto pending = std::make_shared<Pending>(Pending{request});
  detail::showMessageDialog(context->parent, context->script, question->options, question->kind,
                            true, [pending](std::optional<bool> confirmed) {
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

void askLeavePage(GtkWindow* parent, DialogScript* testScript,
                  std::function<void(bool leave)> onAnswer) {
  const Question question = leavePageQuestion();
  detail::showMessageDialog(parent, testScript, question.options, question.kind, true,
                            [onAnswer = std::move(onAnswer)](std::optional<bool> leave) {
                              onAnswer(leave.value_or(false));
                            });
}

void connectConfirmDialog(WebKitWebView* view, GtkWindow* parent, DialogScript* testScript) {
  g_signal_connect_data(
      view, "script-dialog", G_CALLBACK(onScriptDialog), new ConfirmContext{parent, testScript},
      [](gpointer data, GClosure*) { delete static_cast<ConfirmContext*>(data); },
      static_cast<GConnectFlags>(0));
}

}  // namespace ozlyn::host
