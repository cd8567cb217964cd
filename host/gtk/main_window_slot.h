// Where services that need the native window (dialogs, window control) find it. Services are
// registered before the window exists; the GTK backend fills the slot on the main thread when it
// creates the window and clears it when the window goes. Services read it on worker threads.
#pragma once

#include <gtk/gtk.h>

#include <atomic>

namespace ozlyn::host {

class MainWindowSlot {
 public:
  [[nodiscard]] GtkWindow* window() const noexcept { return window_.load(); }
  void set(GtkWindow* window) noexcept { window_.store(window); }

 private:
  std::atomic<GtkWindow*> window_ = nullptr;
};

}  // namespace ozlyn::host
