// Writing the exported backup; see exported_backup.h.
#include "state/exported_backup.h"

#include "state/app_identity.h"
#include "state/detail/json_writer.h"
#include "state/json_indent.h"

namespace ozlyn {

std::string exportedBackupText(const StateDocument& document, std::string_view exportedAt) {
  // The starting capacity is 64 KiB plus 6 KiB per listing; 1,000 listings give 64 + 6,000 KiB.
  const std::size_t capacity = 64 * 1024 + document.workspace.listings.size() * 6 * 1024;
  // The compact text is written first and indented as a whole afterwards.
  const std::string compact = detail::writeText(capacity, [&](detail::TextWriter& writer) {
    writer.startObject();
    writer.key("app");
    writer.string("ozlyn");
    writer.key("version");
    writer.string(appIdentity().version);
    writer.key("exportedAt");
    writer.string(exportedAt);
    writer.key("schemaVersion");
    writer.int64(kCurrentSchemaVersion);
    // The workspace fields go inside their own object under this key.
    writer.key("realWorkspace");
    writer.startObject();
    detail::writeWorkspaceFields(writer, document.workspace);
    writer.endObject();
    writer.key("settings");
    detail::writeRecord(writer, document.settings);
    writer.endObject();
  });
  return indentJsonText(compact);
}

}  // namespace ozlyn
