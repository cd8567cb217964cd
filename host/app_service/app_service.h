// The host's own services: "app" (read-only identity queries), "event" (a page asks the host to
// send an event to every listener of the page) and "image" (sizes of host images).
#pragma once

#include <memory>

#include "host/bridge/page_events.h"
#include "host/bridge/service.h"

namespace ozlyn::host {

// "name", "version" and "identifier", each a JSON string from the compiled-in identity.
[[nodiscard]] std::unique_ptr<Service> makeAppService();

// "emit" with {event: "ozlyn:…", payload: any JSON}: delivers the event to the page's
// listeners through the host. The events object must outlive the service.
[[nodiscard]] std::unique_ptr<Service> makeEventService(PageEvents& events);

// "size" with {rid}: the page cannot obtain an image id (nothing that makes one is permitted),
// so every id is answered as unknown.
[[nodiscard]] std::unique_ptr<Service> makeImageService();

}  // namespace ozlyn::host
