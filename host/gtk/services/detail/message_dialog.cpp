// Native message boxes (GtkMessageDialog); see message_dialog.h.
#include "host/gtk/services/detail/message_dialog.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "state/app_identity.h"

namespace ozlyn::host::detail {
namespace {

GtkMessageType messageType(MessageKind kind, bool question) {
  if (question) return GTK_MESSAGE_QUESTION;
  switch (kind) {
    case MessageKind::info:
      return GTK_MESSAGE_INFO;
    case MessageKind::warning:
      return GTK_MESSAGE_WARNING;
    case MessageKind::error:
      return GTK_MESSAGE_ERROR;
  }
  return GTK_MESSAGE_INFO;
}

GtkButtonsType buttonsType(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::ok:
      return GTK_BUTTONS_OK;
    case MessageButtons::okCancel:
      return GTK_BUTTONS_OK_CANCEL;
    case MessageButtons::yesNo:
      return GTK_BUTTONS_YES_NO;
    case MessageButtons::leaveStay:
      return GTK_BUTTONS_NONE;  // added by name in addNamedButtons
  }
  return GTK_BUTTONS_OK;
}

// Buttons GTK has no stock set for. "Leave" answers like Ok, "Stay" (the default) like Cancel.
void addNamedButtons(GtkWidget* dialog, MessageButtons buttons) {
  if (buttons != MessageButtons::leaveStay) return;
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Stay", GTK_RESPONSE_CANCEL, "_Leave",
                         GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
}

// What GTK holds, not what was asked for, so tests see the dialog the user would see.
ShownDialog describe(GtkWindow* parent, GtkWidget* dialog, std::string_view kind,
                     MessageButtons buttons) {
  ShownDialog shown;
  shown.kind = kind;
  if (const char* title = gtk_window_get_title(GTK_WINDOW(dialog))) shown.title = title;
  gchar* text = nullptr;
  g_object_get(dialog, "text", &text, nullptr);
  if (text != nullptr) shown.text = text;
  g_free(text);
  shown.buttons = buttonsName(buttons);
  shown.modalToParent = parent != nullptr && gtk_window_get_modal(GTK_WINDOW(dialog)) &&
                        gtk_window_get_transient_for(GTK_WINDOW(dialog)) == parent;
  return shown;
}

void onResponse(GtkDialog* dialog, gint response, gpointer data) {
  const std::unique_ptr<MessageAnswer> onAnswer(static_cast<MessageAnswer*>(data));
  g_signal_handlers_disconnect_by_data(dialog, data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*onAnswer)(response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES);
}

}  // namespace

void showMessageDialog(GtkWindow* parent, DialogScript* script, const MessageOptions& options,
                       std::string_view kind, bool question, MessageAnswer onAnswer) {
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      messageType(options.kind, question), buttonsType(options.buttons), "%s",
      options.message.c_str());
  addNamedButtons(dialog, options.buttons);
  const std::string title = options.title.value_or(std::string(appIdentity().productName));
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());

  if (script != nullptr) {
    std::optional<DialogScript::Answer> answer =
        script->answer(describe(parent, dialog, kind, options.buttons));
    gtk_widget_destroy(dialog);
    if (!answer || answer->kind != DialogScript::Answer::Kind::press) return onAnswer(std::nullopt);
    return onAnswer(answer->confirmed);
  }
  g_signal_connect(dialog, "response", G_CALLBACK(onResponse),
                   new MessageAnswer(std::move(onAnswer)));
  gtk_widget_show(dialog);
}

}  // namespace ozlyn::host::detail
