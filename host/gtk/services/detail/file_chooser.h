// The native open and save dialogs (GtkFileChooserNative: the desktop portal where there is one,
// GTK's own dialog otherwise), built on the main thread and modal to the window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/gtk/services/gtk_services.h"
#include "host/gui_services/detail/dialog_options.h"

namespace ozlyn::host::detail {

enum class FileChooserKind { open, save };

struct FileChoice {
  std::optional<std::filesystem::path> path;  // nothing when the user cancelled
  std::string error;                          // set when there is no usable answer
};

// Main thread only. Calls `onChoice` once, when the user (or the test seam) has answered.
void showFileChooser(GtkWindow* parent, DialogScript* script, FileChooserKind kind,
                     const FileDialogOptions& options, std::function<void(FileChoice)> onChoice);

}  // namespace ozlyn::host::detail
