// The injected scripts. The bridge script is written once here; the backends only inject it.
#include "host/bridge/init_scripts.h"

#include <string_view>

namespace ozlyn::host {
namespace {

// The key placeholder is replaced by the run's key (64 hex digits, so no escaping is needed).
constexpr std::string_view kKeyPlaceholder = "@BRIDGE_KEY@";

constexpr std::string_view kBridgeScript = R"js((function () {
  "use strict";
  if (window.__OZLYN__) return;
  var key = "@BRIDGE_KEY@";
  var callbacks = new Map();
  var listeners = new Map();
  var nextCallback = 1;

  function transformCallback(callback, once) {
    var id = nextCallback++;
    callbacks.set(id, function (payload) {
      if (once) callbacks.delete(id);
      return callback(payload);
    });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function runCallback(id, payload) {
    var callback = callbacks.get(id);
    if (callback) callback(payload);
  }

  function isBytes(value) {
    return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
  }

  // The {code, message} of a failed reply; a body of another shape is the host's fault.
  async function failureOf(response) {
    var text = await response.text();
    try {
      var failure = JSON.parse(text);
      if (failure && typeof failure.code === "string" && typeof failure.message === "string") {
        return { code: failure.code, message: failure.message };
      }
    } catch (ignored) {}
    return { code: "internal", message: text };
  }

  // Resolves with the command's JSON result (or bytes); rejects with the host's {code, message}.
  async function invoke(cmd, args, options) {
    var headers = { "Ozlyn-Bridge-Key": key };
    var body;
    if (isBytes(args)) {
      body = args;
      headers["Content-Type"] = "application/octet-stream";
    } else {
      body = JSON.stringify(args === undefined ? {} : args);
      headers["Content-Type"] = "application/json";
    }
    var extra = options && options.headers ? options.headers : {};
    Object.keys(extra).forEach(function (name) {
      headers[name] = String(extra[name]);
    });
    var response;
    try {
      response = await fetch("ipc://localhost/" + encodeURIComponent(cmd), {
        method: "POST",
        headers: headers,
        body: body,
      });
    } catch (error) {
      throw {
        code: "unavailable",
        message: "the host did not answer " + cmd + ": " + (error && error.message ? error.message : error),
      };
    }
    if (!response.ok) throw await failureOf(response);
    var type = response.headers.get("Content-Type") || "";
    if (type.indexOf("application/json") === 0) return response.json();
    return new Uint8Array(await response.arrayBuffer());
  }

  function listen(event, handler) {
    if (!listeners.has(event)) listeners.set(event, new Set());
    var id = transformCallback(handler, false);
    listeners.get(event).add(id);
    return function unlisten() {
      var set = listeners.get(event);
      if (set) set.delete(id);
      unregisterCallback(id);
    };
  }

  function emit(event, payload) {
    return invoke("plugin:event|emit", { event: event, payload: payload === undefined ? null : payload });
  }

  // Called by the host for every event it sends to the page.
  function dispatchEvent(event, payload) {
    var set = listeners.get(event);
    if (!set) return;
    Array.from(set).forEach(function (id) {
      runCallback(id, { event: event, payload: payload });
    });
  }

  Object.defineProperty(window, "__OZLYN__", {
    value: Object.freeze({
      invoke: invoke,
      transformCallback: transformCallback,
      unregisterCallback: unregisterCallback,
      listen: listen,
      emit: emit,
      dispatchEvent: dispatchEvent,
    }),
    writable: false,
    configurable: false,
  });
})();
)js";

}  // namespace

std::string bridgeScript(const BridgeKey& key) {
  std::string script(kBridgeScript);
  script.replace(script.find(kKeyPlaceholder), kKeyPlaceholder.size(), key.text());
  return script;
}

std::vector<std::string> initialisationScripts(const BridgeKey& key,
                                               std::span<const std::string_view> others) {
  std::vector<std::string> scripts{bridgeScript(key)};
  scripts.insert(scripts.end(), others.begin(), others.end());
  return scripts;
}

}  // namespace ozlyn::host
