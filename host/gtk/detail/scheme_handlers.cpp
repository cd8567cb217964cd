// Moving requests and replies between WebKitGTK and the toolkit-neutral asset server and
// command dispatcher. No decision about what to serve or run is made here.
#include "host/gtk/detail/scheme_handlers.h"

#include <cctype>
#include <memory>
#include <string>

#include "host/assets/asset_server.h"

namespace ozlyn::host::detail {
namespace {

// Everything one command needs on its worker. It is the GTask's task data, freed by freeJob when
// the task is finalised. reply is written on the worker and read by commandDone in the main
// context.
struct CommandJob {
  const CommandDispatcher* dispatcher;
  CommandsInFlight* inFlight;
  IncomingCommand incoming;
  GInputStream* body;  // owned; read on the worker thread
  BridgeReply reply;
};

void freeJob(gpointer data) {
  auto* job = static_cast<CommandJob*>(data);
  if (job->body) g_object_unref(job->body);
  delete job;
}

void finishRequest(WebKitURISchemeRequest* request, int status, std::string body,
                   const std::vector<std::pair<std::string, std::string>>& headers) {
  // g_bytes_new copies the body, so the string may go when this returns. The local references are
  // released after the request is finished.
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), nullptr);
  // These headers replace the whole map, so Content-Type goes in here too.
  SoupMessageHeaders* soupHeaders = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(soupHeaders, name.c_str(), value.c_str());
  }
  webkit_uri_scheme_response_set_http_headers(response, soupHeaders);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void servePage(WebKitURISchemeRequest* request, gpointer data) {
  auto* server = static_cast<SchemeServer*>(data);
  // serveAsset gets the full URI and chooses the status, body and headers.
  SchemeResponse response = serveAsset(server->assets, webkit_uri_scheme_request_get_uri(request),
                                       server->contentSecurityPolicy);
  finishRequest(request, response.status, std::move(response.body), response.headers);
}

// A body larger than this is refused rather than read into memory.
constexpr gsize kMaxCommandBody = 512u * 1024u * 1024u;

// g_input_stream_read_all returns fewer bytes than asked only at end of stream, so a short chunk
// ends the loop. A body of exactly n times 64 KiB ends with one more read that returns 0 bytes.
// The size check follows the append, so one chunk past the limit may be held before refusing. A
// read error also gives false.
bool readBody(GInputStream* stream, std::vector<std::uint8_t>& body) {
  std::uint8_t chunk[64 * 1024];
  while (true) {
    gsize got = 0;
    if (!g_input_stream_read_all(stream, chunk, sizeof chunk, &got, nullptr, nullptr)) return false;
    body.insert(body.end(), chunk, chunk + got);
    if (body.size() > kMaxCommandBody) return false;
    if (got < sizeof chunk) return true;
  }
}

// Runs on a GLib worker thread.
void runCommand(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* job = static_cast<CommandJob*>(data);
  // A request without a body is dispatched with an empty incoming.body.
  if (job->body && !readBody(job->body, job->incoming.body)) {
    job->reply =
        bridgeError(400, ErrorCode::invalid_arguments, "the command's body could not be read");
  } else {
    job->reply = job->dispatcher->dispatch(job->incoming);
  }
  // finished() comes after dispatch, so waitUntilNone cannot return while a dispatcher call is
  // still running.
  job->inFlight->finished();
  g_task_return_boolean(task, TRUE);
}

// Called in the main context where the task was created, once runCommand has returned its result.
void commandDone(GObject*, GAsyncResult* result, gpointer data) {
  auto* request = static_cast<WebKitURISchemeRequest*>(data);
  auto* job = static_cast<CommandJob*>(g_task_get_task_data(G_TASK(result)));
  finishRequest(request, job->reply.status, std::move(job->reply.body),
                {{"Content-Type", job->reply.contentType},
                 // Without it the page cannot read the reply; with the page's origin only,
                 // another origin's page cannot read it either.
                 {"Access-Control-Allow-Origin", job->dispatcher->pageOrigin()},
                 {"Cache-Control", "no-store"}});
  // Drops the reference taken in serveCommand, only after the request is finished.
  g_object_unref(request);
}

void collectHeader(const char* name, const char* value, gpointer data) {
  auto* headers = static_cast<std::map<std::string, std::string>*>(data);
  std::string lower(name);
  // Names are lower-cased so lookups do not depend on case: "Content-Type" is stored as
  // "content-type". A repeated name keeps its last value.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  (*headers)[lower] = value;
}

void serveCommand(WebKitURISchemeRequest* request, gpointer data) {
  auto* server = static_cast<SchemeServer*>(data);
  auto job = std::make_unique<CommandJob>();
  job->dispatcher = &server->dispatcher;
  job->inFlight = &server->inFlight;
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  job->incoming.method = method ? method : "";
  const char* path = webkit_uri_scheme_request_get_path(request);
  job->incoming.path = path ? path : "";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    soup_message_headers_foreach(headers, collectHeader, &job->incoming.headers);
  }
  job->incoming.windowLabel = server->labelOf(webkit_uri_scheme_request_get_web_view(request));
  job->body = webkit_uri_scheme_request_get_http_body(request);

  // The request is referenced so it stays alive until commandDone finishes it.
  GTask* task = g_task_new(nullptr, nullptr, commandDone, g_object_ref(request));
  g_task_set_task_data(task, job.release(), freeJob);
  // Counted before the worker is scheduled, so the count cannot reach zero between scheduling and
  // running.
  server->inFlight.started();
  g_task_run_in_thread(task, runCommand);
  // The task keeps itself alive while it runs, so the local reference can go.
  g_object_unref(task);
}

}  // namespace

void CommandsInFlight::started() {
  std::lock_guard lock(mutex_);
  ++count_;
}

void CommandsInFlight::finished() {
  std::lock_guard lock(mutex_);
  // Waiters are woken only when the count drops to zero.
  if (--count_ == 0) idle_.notify_all();
}

void CommandsInFlight::waitUntilNone() {
  std::unique_lock lock(mutex_);
  // Returns at once when no command is running.
  idle_.wait(lock, [this] { return count_ == 0; });
}

void registerSchemes(WebKitWebContext* context, SchemeServer& server) {
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "ozlyn");
  // Secure and CORS-enabled, but not local: a local scheme makes every fetch to it fail.
  webkit_security_manager_register_uri_scheme_as_secure(security, "ipc");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "ipc");
  // The server is passed as user data with no destroy notify, so the context does not own it.
  webkit_web_context_register_uri_scheme(context, "ozlyn", servePage, &server, nullptr);
  webkit_web_context_register_uri_scheme(context, "ipc", serveCommand, &server, nullptr);
}

}  // namespace ozlyn::host::detail
