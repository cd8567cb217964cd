// The host's own services: "app" (read-only identity queries) and "event" (a page asks the
// host to send an event to every listener of the page).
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

}  // namespace ozlyn::host
