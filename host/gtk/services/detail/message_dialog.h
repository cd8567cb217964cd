// The native message box behind "plugin:dialog|message" and the web view's confirm(): built on
// the main thread, modal to the window, answered by the user or by the test seam.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "host/gtk/services/gtk_services.h"
#include "host/gui_services/detail/dialog_options.h"

namespace ozlyn::host::detail {

// The answer: true for Ok/Yes, false for Cancel/No or a closed box, nothing when the test seam
// had no answer queued.
using MessageAnswer = std::function<void(std::optional<bool>)>;

// Main thread only. `kind` names the dialog for the test seam ("message" or "confirm");
// `question` shows the question icon instead of the one `options.kind` names.
void showMessageDialog(GtkWindow* parent, DialogScript* script, const MessageOptions& options,
                       std::string_view kind, bool question, MessageAnswer onAnswer);

}  // namespace ozlyn::host::detail
