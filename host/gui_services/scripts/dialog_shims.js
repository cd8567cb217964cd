// Injected by the host. The page's alert() shows the native message box through
// "plugin:dialog|message". confirm() is not replaced here: it must answer synchronously, so the
// host answers the web view's own confirm() with a native question box instead.
(function () {
  "use strict";
  var pageAlert = window.alert;
  window.alert = function (message) {
    var bridge = window.__OZLYN__;
    if (!bridge) return pageAlert.apply(window, arguments);
    var text = arguments.length === 0 || message === undefined ? "" : String(message);
    bridge.invoke("plugin:dialog|message", { message: text, kind: "info" }).catch(function (error) {
      console.error("[ozlyn] alert failed: " + error);
    });
  };
})();
