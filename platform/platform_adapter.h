// The one way the application reaches dialogs, files the user chose and the system browser: the
// PlatformAdapter interface. The desktop variant is in desktop_platform.h; a test double is in
// tests/support/fake_platform.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "errors/error.h"
#include "import/import.h"

namespace ozlyn {

// Called by the application from worker threads. Every call blocks until the user answered the
// dialog it shows; a cancelled dialog is never an error, it gives nothing. A failure throws
// ozlyn::Error: a file's code (file_not_found, file_access_denied, disk_full, ...) with a text
// worded so that the interface's wordings recognise why ("Permission denied", "No space left",
// "in use or locked", "not found"), or internal when the desktop host's dialog or opener fails.
// The adapter holds no state of its own beyond what it was built with.
class PlatformAdapter {
 public:
  virtual ~PlatformAdapter() = default;

  // The variant's name ("desktop"); nothing decides on it.
  [[nodiscard]] virtual std::string_view id() const noexcept = 0;
  // "desktop" or "web"; written into the support bundle.
  [[nodiscard]] virtual std::string_view platform() const noexcept = 0;
  // True when backups and reveal are offered.
  [[nodiscard]] virtual bool isDesktop() const noexcept = 0;

  // Lets the user choose one file to import and reads all of it. Nothing when the user chose
  // none (then nothing is read). Throws Error when the dialog or the read fails.
  virtual std::optional<ImportFile> pickImportFile() = 0;

  // Lets the user choose where to save `text` (UTF-8, written as given), suggesting `fileName`,
  // and replaces that file with it. Returns the path saved to, or nothing when the user
  // cancelled (then nothing is written). Throws Error when the dialog or the write
  // fails; a failed write leaves any earlier file at that path as it was.
  virtual std::optional<std::string> saveTextToDisk(std::string_view fileName,
                                                    std::string_view text) = 0;

  // Shows the file selected in the system's file manager. Failures are not reported.
  virtual void revealInFolder(std::string_view path) noexcept = 0;

  // Opens a web address in the system's browser. Throws Error when it cannot.
  virtual void openInBrowser(std::string_view address) = 0;
};

}  // namespace ozlyn
