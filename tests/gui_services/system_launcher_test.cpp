// The real launcher's file-manager path, against a private session bus: it answers false when no
// file manager owns org.freedesktop.FileManager1, and sends ShowItems with the file URIs when one
// does. Opening URIs is not run here: it would start a real browser.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "gtk_test_support.h"
#include "host/gtk/services/gtk_services.h"

namespace ozlyn::host {
namespace {

constexpr const char* kFileManagerXml = R"(
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems">
      <arg type="as" name="URIs" direction="in"/>
      <arg type="s" name="StartupId" direction="in"/>
    </method>
  </interface>
</node>)";

struct FakeFileManager {
  std::vector<std::string> shownUris;
  std::string startupId;
  bool nameOwned = false;
};

void onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* fake = static_cast<FakeFileManager*>(data);
  if (g_strcmp0(method, "ShowItems") != 0) {
    return g_dbus_method_invocation_return_dbus_error(invocation, "org.example.Unknown", method);
  }
  GVariantIter* uris = nullptr;
  const gchar* startupId = nullptr;
  g_variant_get(parameters, "(as&s)", &uris, &startupId);
  const gchar* uri = nullptr;
  while (g_variant_iter_loop(uris, "&s", &uri)) fake->shownUris.emplace_back(uri);
  g_variant_iter_free(uris);
  fake->startupId = startupId;
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

bool showItemsFromWorker(DesktopLauncher& launcher, const std::vector<std::string>& uris) {
  std::packaged_task<bool()> task([&] { return launcher.showItems(uris); });
  std::future<bool> answer = task.get_future();
  std::thread worker(std::move(task));
  testing::pumpUntil(
      [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  worker.join();
  return answer.get();
}

TEST(SystemLauncher, ShowsItemsThroughTheSessionsFileManagerAndSaysWhenThereIsNone) {
  gchar* daemon = g_find_program_in_path("dbus-daemon");
  if (daemon == nullptr) GTEST_SKIP() << "dbus-daemon is not installed";
  g_free(daemon);
  // The private bus unsets DISPLAY while it is up; the GTK tests in this process need it back.
  const char* display = g_getenv("DISPLAY");
  const std::string savedDisplay = display != nullptr ? display : "";
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  g_test_dbus_up(bus);
  const std::unique_ptr<DesktopLauncher> launcher = makeSystemLauncher();
  const std::vector<std::string> uris{"file:///tmp/My%20Exports/revise.csv"};

  EXPECT_FALSE(showItemsFromWorker(*launcher, uris)) << "nobody owns the name yet";

  FakeFileManager fake;
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      g_test_dbus_get_bus_address(bus),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  ASSERT_NE(connection, nullptr);
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kFileManagerXml, nullptr);
  const GDBusInterfaceVTable vtable{onMethodCall, nullptr, nullptr, {}};
  const guint object =
      g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1",
                                        node->interfaces[0], &vtable, &fake, nullptr, nullptr);
  const guint owner = g_bus_own_name_on_connection(
      connection, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection*, const gchar*, gpointer data) {
        static_cast<FakeFileManager*>(data)->nameOwned = true;
      },
      nullptr, &fake, nullptr);
  ASSERT_TRUE(testing::pumpUntil([&] { return fake.nameOwned; }));

  EXPECT_TRUE(showItemsFromWorker(*launcher, uris));
  EXPECT_EQ(fake.shownUris, uris);
  EXPECT_EQ(fake.startupId, "");

  g_bus_unown_name(owner);
  g_dbus_connection_unregister_object(connection, object);
  g_dbus_node_info_unref(node);
  g_dbus_connection_close_sync(connection, nullptr, nullptr);
  g_object_unref(connection);
  g_test_dbus_down(bus);
  g_object_unref(bus);
  if (!savedDisplay.empty()) g_setenv("DISPLAY", savedDisplay.c_str(), TRUE);
}

}  // namespace
}  // namespace ozlyn::host
