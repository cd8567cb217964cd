// The desktop behind the opener: GIO's default URI handlers (no shell is involved) and the
// freedesktop FileManager1 interface on the session bus for showing files selected.
#include <gio/gio.h>

#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

// Long enough for a file manager started by D-Bus activation to answer.
constexpr gint kFileManagerTimeoutMs = 5000;

class SystemLauncher final : public DesktopLauncher {
 public:
  std::optional<std::string> openUri(const std::string& uri) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
    std::string reason = "no program could open \"" + uri + "\"";
    if (error != nullptr) reason += ": " + std::string(error->message);
    g_clear_error(&error);
    return reason;
  }

  bool showItems(const std::vector<std::string>& fileUris) override {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
    for (const std::string& uri : fileUris) g_variant_builder_add(&uris, "s", uri.c_str());
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr, nullptr);
    g_object_unref(bus);
    if (reply == nullptr) return false;
    g_variant_unref(reply);
    return true;
  }
};

}  // namespace

std::unique_ptr<DesktopLauncher> makeSystemLauncher() {
  return std::make_unique<SystemLauncher>();
}

}  // namespace ozlyn::host
