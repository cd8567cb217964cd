// Page-only user scripts; see page_scripts.h.
#include "host/gtk/detail/page_scripts.h"

namespace ozlyn::host::detail {

WebKitUserContentManager* makePageScripts(const std::vector<std::string>& sources,
                                          std::string_view pageOrigin) {
  const std::string pagePattern = std::string(pageOrigin) + "/*";
  // A NULL-terminated list pointing into pagePattern, which lives until this function returns.
  const gchar* const allowList[] = {pagePattern.c_str(), nullptr};
  WebKitUserContentManager* scripts = webkit_user_content_manager_new();
  for (const std::string& source : sources) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowList, nullptr);
    webkit_user_content_manager_add_script(scripts, script);
    // Once the script is added, the local reference is released.
    webkit_user_script_unref(script);
  }
  return scripts;
}

}  // namespace ozlyn::host::detail
