// Native open and save dialogs; see file_chooser.h.
#include "host/gtk/services/detail/file_chooser.h"

#include <gtk/gtk.h>

#include <memory>

namespace ozlyn::host::detail {
namespace {

namespace fs = std::filesystem;
using ChoiceCallback = std::function<void(FileChoice)>;

std::string_view kindName(FileChooserKind kind) {
  return kind == FileChooserKind::open ? "open" : "save";
}

void addFilters(GtkFileChooser* chooser, const std::vector<FileFilterOption>& filters) {
  for (const FileFilterOption& option : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, option.name.c_str());
    for (const std::string& extension : option.extensions) {
      gtk_file_filter_add_pattern(filter, extensionGlob(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// A full default path opens its folder (when it exists); its last part is the suggested name.
void suggestName(GtkFileChooser* chooser, const std::string& defaultPath) {
  const fs::path suggested(defaultPath);
  std::error_code ignored;
  if (suggested.is_absolute() && fs::is_directory(suggested.parent_path(), ignored)) {
    gtk_file_chooser_set_current_folder(chooser, suggested.parent_path().c_str());
  }
  if (!suggested.filename().empty()) {
    gtk_file_chooser_set_current_name(chooser, suggested.filename().c_str());
  }
}

std::vector<ShownDialog::Filter> filtersOf(GtkFileChooser* chooser) {
  std::vector<ShownDialog::Filter> filters;
  GSList* list = gtk_file_chooser_list_filters(chooser);
  for (GSList* item = list; item != nullptr; item = item->next) {
    GVariant* described = gtk_file_filter_to_gvariant(GTK_FILE_FILTER(item->data));
    const gchar* name = nullptr;
    GVariantIter* rules = nullptr;
    g_variant_get(described, "(&sa(us))", &name, &rules);
    ShownDialog::Filter filter{name, {}};
    guint32 ruleKind = 0;
    const gchar* pattern = nullptr;
    while (g_variant_iter_loop(rules, "(u&s)", &ruleKind, &pattern)) {
      if (ruleKind == 0) filter.patterns.emplace_back(pattern);  // 0: a glob, 1: a MIME type
    }
    g_variant_iter_free(rules);
    g_variant_unref(described);
    filters.push_back(std::move(filter));
  }
  g_slist_free(list);
  return filters;
}

ShownDialog describe(GtkWindow* parent, GtkFileChooserNative* chooser, FileChooserKind kind) {
  GtkNativeDialog* dialog = GTK_NATIVE_DIALOG(chooser);
  ShownDialog shown;
  shown.kind = kindName(kind);
  if (const char* title = gtk_native_dialog_get_title(dialog)) shown.title = title;
  shown.filters = filtersOf(GTK_FILE_CHOOSER(chooser));
  if (kind == FileChooserKind::save) {
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
    if (name != nullptr) shown.suggestedName = name;
    g_free(name);
  }
  shown.modalToParent = parent != nullptr && gtk_native_dialog_get_modal(dialog) &&
                        gtk_native_dialog_get_transient_for(dialog) == parent;
  return shown;
}

FileChoice scriptedChoice(std::optional<DialogScript::Answer> answer, FileChooserKind kind) {
  const std::string dialog(kindName(kind));
  if (!answer) return {std::nullopt, "no scripted answer was queued for the " + dialog + " dialog"};
  switch (answer->kind) {
    case DialogScript::Answer::Kind::choose:
      return {answer->path, {}};
    case DialogScript::Answer::Kind::cancel:
      return {std::nullopt, {}};
    case DialogScript::Answer::Kind::press:
      break;
  }
  return {std::nullopt, "the scripted answer for the " + dialog + " dialog is a button press"};
}

void onResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  const std::unique_ptr<ChoiceCallback> onChoice(static_cast<ChoiceCallback*>(data));
  g_signal_handlers_disconnect_by_data(dialog, data);
  FileChoice choice;
  if (response == GTK_RESPONSE_ACCEPT) {
    gchar* filename = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    if (filename != nullptr) {
      choice.path = fs::path(filename);
    } else {
      choice.error = "the chosen item is not a local file";
    }
    g_free(filename);
  }
  // The dialog may still use itself after emitting; let it go once the emission is over.
  g_idle_add(
      [](gpointer chooser) -> gboolean {
        g_object_unref(chooser);
        return G_SOURCE_REMOVE;
      },
      dialog);
  (*onChoice)(std::move(choice));
}

}  // namespace

void showFileChooser(GtkWindow* parent, DialogScript* script, FileChooserKind kind,
                     const FileDialogOptions& options, std::function<void(FileChoice)> onChoice) {
  const bool open = kind == FileChooserKind::open;
  const std::string title = options.title.value_or(open ? "Open File" : "Save File");
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      title.c_str(), parent, open ? GTK_FILE_CHOOSER_ACTION_OPEN : GTK_FILE_CHOOSER_ACTION_SAVE,
      nullptr, nullptr);
  GtkFileChooser* fileChooser = GTK_FILE_CHOOSER(chooser);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  gtk_file_chooser_set_local_only(fileChooser, TRUE);  // the page receives a path, not a URI
  addFilters(fileChooser, options.filters);
  if (!open) {
    gtk_file_chooser_set_do_overwrite_confirmation(fileChooser, TRUE);
    if (options.defaultPath) suggestName(fileChooser, *options.defaultPath);
  }

  if (script != nullptr) {
    std::optional<DialogScript::Answer> answer = script->answer(describe(parent, chooser, kind));
    g_object_unref(chooser);
    return onChoice(scriptedChoice(std::move(answer), kind));
  }
  g_signal_connect(chooser, "response", G_CALLBACK(onResponse),
                   new ChoiceCallback(std::move(onChoice)));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
}

}  // namespace ozlyn::host::detail
