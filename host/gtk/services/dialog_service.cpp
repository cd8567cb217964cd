// The "dialog" service: open, save and message, each shown on the GTK main thread while the
// calling worker waits. A chosen path goes to the UserChoiceSink before the page hears of it.
#include <gtk/gtk.h>

#include "host/bridge/command_table.h"
#include "host/bridge/json_args.h"
#include "host/gtk/services/detail/file_chooser.h"
#include "host/gtk/services/detail/message_dialog.h"
#include "host/gtk/services/gtk_services.h"
#include "host/gui_services/detail/main_thread.h"

namespace ozlyn::host {
namespace {

using detail::FileChoice;
using detail::FileChooserKind;

class DialogService final : public Service {
 public:
  DialogService(GtkWindow* parent, UserChoiceSink onChosen, DialogScript* script)
      : parent_(parent),
        onChosen_(std::move(onChosen)),
        script_(script),
        commands_(
            "dialog",
            {
                {"open", [this](const auto& r) { return chooseFile(r, FileChooserKind::open); }},
                {"save", [this](const auto& r) { return chooseFile(r, FileChooserKind::save); }},
                {"message", [this](const auto& r) { return message(r); }},
            }) {}

  [[nodiscard]] std::string_view name() const noexcept override { return "dialog"; }
  [[nodiscard]] CommandReply invoke(const CommandRequest& request) noexcept override {
    return commands_.dispatch(request);
  }

 private:
  CommandReply chooseFile(const CommandRequest& request, FileChooserKind kind) {
    const detail::FileDialogOptions options = kind == FileChooserKind::open
                                                  ? detail::readOpenOptions(request.args)
                                                  : detail::readSaveOptions(request.args);
    const FileChoice choice = detail::awaitOnMainThread<FileChoice>(
        [this, kind, &options](detail::Finish<FileChoice> finish) {
          detail::showFileChooser(parent_, script_, kind, options, std::move(finish));
        });
    if (!choice.error.empty()) return CommandReply::error(ErrorCode::invalid_value, choice.error);
    if (!choice.path) return CommandReply::json("null");
    const std::string& path = choice.path->native();
    if (!g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr)) {
      return CommandReply::error(ErrorCode::invalid_value,
                                 "the chosen file's name is not valid UTF-8; rename it and retry");
    }
    // Before the answer: the page may read or write the file as soon as it has the path.
    if (onChosen_) onChosen_(*choice.path);
    return CommandReply::json(jsonString(path));
  }

  CommandReply message(const CommandRequest& request) {
    const detail::MessageOptions options = detail::readMessageOptions(request.args);
    const std::optional<bool> pressed = detail::awaitOnMainThread<std::optional<bool>>(
        [this, &options](detail::Finish<std::optional<bool>> finish) {
          detail::showMessageDialog(parent_, script_, options, "message", false, std::move(finish));
        });
    if (!pressed) {
      return CommandReply::error(ErrorCode::internal,
                                 "no scripted answer was queued for the message dialog");
    }
    return CommandReply::json(*pressed ? "true" : "false");
  }

  GtkWindow* parent_;
  UserChoiceSink onChosen_;
  DialogScript* script_;
  CommandTable commands_;
};

}  // namespace

std::unique_ptr<Service> makeDialogService(GtkWindow* parent, UserChoiceSink onChosen,
                                           DialogScript* testScript) {
  return std::make_unique<DialogService>(parent, std::move(onChosen), testScript);
}

}  // namespace ozlyn::host
