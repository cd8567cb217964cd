// Where services that need the native window (dialogs, window control) find it. Services are
// registered before the window exists; the GTK backend fills the slot when it creates the
// window and clears it when the window goes. Read and written on the GTK main thread only.
#pragma once

#include <gtk/gtk.h>

namespace ozlyn::host {

class MainWindowSlot {
 public:
  [[nodiscard]] GtkWindow* window() const noexcept { return window_; }
  void set(GtkWindow* window) noexcept { window_ = window; }

 private:
  GtkWindow* window_ = nullptr;
};

}  // namespace ozlyn::host
