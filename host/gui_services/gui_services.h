// The native services the window offers the page, as far as no toolkit is involved: the dialog
// test seam, the opener over a DesktopLauncher, window sizes, and the scripts the host injects
// into the page (link interceptor, dialog shims). The GTK backend makes the dialog, window and
// webview services and the system launcher (host/gtk/services/gtk_services.h).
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

// The leave-page question, asked with the buttons "Leave" and "Stay" when the page's beforeunload
// handler objects to closing or reloading.
inline constexpr const char* kLeavePageQuestion = "Are you sure you want to leave this page?";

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

// "opener": open_url for http, https, mailto and tel addresses only; reveal_item_in_dir shows the
// file selected in the file manager, else opens its folder. No input ever reaches a shell.
[[nodiscard]] std::unique_ptr<Service> makeOpenerService(std::unique_ptr<DesktopLauncher> launcher);

// ---------------------------------------------------------------------------------------------
// Window

struct LogicalSize {
  int width = 0;
  int height = 0;
};

// ---------------------------------------------------------------------------------------------
// Injected scripts (plain JavaScript; the host adds their SHA-256 to the content security policy)

// Hands links meant for another window (target "_blank", or Ctrl/Shift held) with an http, https,
// mailto or tel address to "plugin:opener|open_url"; leaves every other click alone.
[[nodiscard]] std::string_view linkInterceptorScript() noexcept;

// Replaces the page's alert() with "plugin:dialog|message".
[[nodiscard]] std::string_view dialogShimsScript() noexcept;

}  // namespace ozlyn::host
