// The native services that need the GTK window: the dialog, window and webview services, the
// system launcher, and the web view's confirm and leave-page questions. What they share with no
// toolkit (the dialog test seam, the opener, window sizes) is in host/gui_services/.
#pragma once

#include <functional>
#include <memory>

#include "host/bridge/service.h"
#include "host/gui_services/gui_services.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace ozlyn::host {

// "dialog": open (one file, filters in the given order), save (defaultPath as the suggested
// name), message (an alert, or a question with "OkCancel"/"YesNo" buttons answering true/false).
// Dialogs are modal to `parent`; a cancelled dialog answers null. `testScript` is null in normal
// use; it must outlive the service.
[[nodiscard]] std::unique_ptr<Service> makeDialogService(GtkWindow* parent, UserChoiceSink onChosen,
                                                         DialogScript* testScript = nullptr);

// Answers the web view's own confirm() and its leave-page question with a native question box
// modal to `parent`. The page's confirm stays synchronous, which a bridge call cannot be. Call
// once after creating the web view.
void connectConfirmDialog(WebKitWebView* view, GtkWindow* parent,
                          DialogScript* testScript = nullptr);

// Asks kLeavePageQuestion in a question box modal to `parent` ("Stay" is the default) and calls
// `onAnswer` with true for "Leave". Main thread only. The page's leave-page question and the
// host's own (window_closing.h) are this one box.
void askLeavePage(GtkWindow* parent, DialogScript* testScript,
                  std::function<void(bool leave)> onAnswer);

// The real launcher: GIO's default handlers, and the session bus's org.freedesktop.FileManager1.
[[nodiscard]] std::unique_ptr<DesktopLauncher> makeSystemLauncher();

// "window" for the window labelled "main": read-only queries (is_maximized, is_minimized,
// is_fullscreen, is_focused, is_visible, is_resizable, is_decorated, is_maximizable,
// is_minimizable, is_closable, is_enabled, is_always_on_top, title, theme, scale_factor,
// inner_size, outer_size, inner_position, outer_position, current_monitor, primary_monitor,
// available_monitors) and set_size, which never goes below `minimumInnerSize`. Any other
// command is refused.
[[nodiscard]] std::unique_ptr<Service> makeWindowService(GtkWindow* window,
                                                         LogicalSize minimumInnerSize);

// "webview" for the web view of the window labelled "main": webview_size and webview_position
// (inside the window), in physical pixels.
[[nodiscard]] std::unique_ptr<Service> makeWebviewService(GtkWindow* window);

}  // namespace ozlyn::host
