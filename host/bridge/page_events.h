// Host-to-page events. A service emits an event by name with a JSON payload; the web-view
// backend, once its page exists, turns each into a call of the bridge script's dispatcher.
// Events emitted before a backend is attached are dropped: no page is listening yet.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace ozlyn::host {

class PageEvents {
 public:
  // Receives the script to evaluate in the page. Called on the emitting thread; the backend
  // moves it to its own thread.
  using Deliverer = std::function<void(std::string script)>;

  void attach(Deliverer deliverer);

  // Throws std::invalid_argument when the name is not "ozlyn:" followed by lower-case words
  // joined by "-", ":" or "." , or the payload is not JSON.
  void emit(std::string_view name, std::string_view payloadJson);

  // The script that hands one event to the page's listeners.
  [[nodiscard]] static std::string dispatchScript(std::string_view name,
                                                  std::string_view payloadJson);

  [[nodiscard]] static bool isEventName(std::string_view name) noexcept;

 private:
  std::mutex mutex_;
  Deliverer deliverer_;
};

}  // namespace ozlyn::host
