// The native services that need the GTK main window: dialog, opener and window, the confirm and
// leave-page questions the web view asks for, and the scripts the host injects into the page
// (link interceptor, dialog shims). Start-up, the bridge checks and the GUI-free services live
// elsewhere in host/.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/bridge/service.h"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace ozlyn::host {

// ---------------------------------------------------------------------------------------------
// Dialogs

// Told about every path the user chose in an open or save dialog, before the page hears of it;
// start-up connects it to the fs scope so the page can read or write that file right after.
using UserChoiceSink = std::function<void(const std::filesystem::path&)>;

// A dialog as it was built, recorded by the test seam.
struct ShownDialog {
  struct Filter {
    std::string name;
    std::vector<std::string> patterns;  // glob patterns as GTK holds them
  };
  std::string kind;  // "open", "save", "message", "confirm" or "leave-page"
  std::string title;
  std::string text;           // message and confirm
  std::string buttons;        // "Ok", "OkCancel", "YesNo", or "LeaveStay" (leave-page)
  std::string suggestedName;  // save
  std::vector<Filter> filters;
  bool modalToParent = false;
};

// Test seam: scripted answers given in place of the user, so tests never need a click. Dialogs
// are still built as in normal use (and recorded); only showing them is replaced. Only C++ code
// can create one and hand it to the factories; in normal use none exists.
class DialogScript {
 public:
  void chooseNext(std::filesystem::path path);
  void cancelNext();
  // message, confirm and leave-page: Ok/Yes/Leave (true) or Cancel/No/Stay (false)
  void pressNext(bool confirmed);

  [[nodiscard]] std::vector<ShownDialog> shown() const;

  struct Answer {
    enum class Kind { choose, cancel, press };
    Kind kind = Kind::cancel;
    std::filesystem::path path;
    bool confirmed = false;
  };
  // Used by the services on the main thread. An empty queue answers nothing: the caller then
  // reports an error (file dialogs) or declines (confirm), so an unexpected dialog is visible.
  [[nodiscard]] std::optional<Answer> answer(ShownDialog dialog);

 private:
  mutable std::mutex mutex_;
  std::deque<Answer> answers_;
  std::vector<ShownDialog> shown_;
};

// "dialog": open (one file, filters in the given order), save (defaultPath as the suggested
// name), message (an alert, or a question with "OkCancel"/"YesNo" buttons answering true/false).
// Dialogs are modal to `parent`; a cancelled dialog answers null. `testScript` is null in normal
// use; it must outlive the service.
[[nodiscard]] std::unique_ptr<Service> makeDialogService(GtkWindow* parent, UserChoiceSink onChosen,
                                                         DialogScript* testScript = nullptr);

// The leave-page question, asked with the buttons "Leave" and "Stay" when the page's beforeunload
// handler objects to closing or reloading.
inline constexpr const char* kLeavePageQuestion = "Are you sure you want to leave this page?";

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

// ---------------------------------------------------------------------------------------------
// Opener

// What the opener hands to the desktop. Tests give their own to observe without launching.
class DesktopLauncher {
 public:
  virtual ~DesktopLauncher() = default;
  // Opens `uri` with the desktop's default handler; returns an error text on failure.
  [[nodiscard]] virtual std::optional<std::string> openUri(const std::string& uri) = 0;
  // Asks the file manager to show the files selected; false when no file manager offers that.
  [[nodiscard]] virtual bool showItems(const std::vector<std::string>& fileUris) = 0;
};

// The real launcher: GIO's default handlers, and the session bus's org.freedesktop.FileManager1.
[[nodiscard]] std::unique_ptr<DesktopLauncher> makeSystemLauncher();

// "opener": open_url for http, https, mailto and tel addresses only; reveal_item_in_dir shows the
// file selected in the file manager, else opens its folder. No input ever reaches a shell.
[[nodiscard]] std::unique_ptr<Service> makeOpenerService(std::unique_ptr<DesktopLauncher> launcher);

// ---------------------------------------------------------------------------------------------
// Window

struct LogicalSize {
  int width = 0;
  int height = 0;
};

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

// ---------------------------------------------------------------------------------------------
// Injected scripts (plain JavaScript; the host adds their SHA-256 to the content security policy)

// Hands links meant for another window (target "_blank", or Ctrl/Shift held) with an http, https,
// mailto or tel address to "plugin:opener|open_url"; leaves every other click alone.
[[nodiscard]] std::string_view linkInterceptorScript() noexcept;

// Replaces the page's alert() with "plugin:dialog|message".
[[nodiscard]] std::string_view dialogShimsScript() noexcept;

}  // namespace ozlyn::host
