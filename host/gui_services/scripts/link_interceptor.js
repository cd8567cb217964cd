// Injected by the host. Links meant for another window (target "_blank", or Ctrl/Shift held)
// open in the system's handler through the opener instead of a new web-view window. Clicks a
// page handler cancelled, other buttons, Meta/Alt clicks and other schemes behave as usual; the
// host's navigation policy then keeps the window on its page.
(function () {
  "use strict";
  var OPENABLE_PROTOCOLS = ["http:", "https:", "mailto:", "tel:"];

  function linkOf(event) {
    var path = typeof event.composedPath === "function" ? event.composedPath() : [event.target];
    for (var i = 0; i < path.length; i++) {
      var node = path[i];
      if (node && typeof node.localName === "string" && node.localName === "a") return node;
    }
    return null;
  }

  // SVG links keep their address in an animated string.
  function hrefOf(link) {
    var href = link.href;
    if (href && typeof href === "object" && typeof href.baseVal === "string") href = href.baseVal;
    return typeof href === "string" && href !== "" ? href : null;
  }

  function opensElsewhere(link, event) {
    var target = link.getAttribute("target") || "";
    return target.toLowerCase() === "_blank" || event.ctrlKey || event.shiftKey;
  }

  window.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var link = linkOf(event);
    if (!link || !opensElsewhere(link, event)) return;
    var href = hrefOf(link);
    if (!href) return;
    var url;
    try {
      url = new URL(href, document.baseURI);
    } catch (_) {
      return;
    }
    if (OPENABLE_PROTOCOLS.indexOf(url.protocol) < 0) return;
    var bridge = window.__OZLYN__;
    if (!bridge) return;
    event.preventDefault();
    bridge.invoke("plugin:opener|open_url", { url: url.href }).catch(function (error) {
      console.error("[ozlyn] could not open " + url.href + ": " + error);
    });
  });
})();
