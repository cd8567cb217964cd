import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "@fontsource/inter/latin-400.css";
import "@fontsource/inter/latin-500.css";
import "@fontsource/inter/latin-600.css";
import "@fontsource/inter/latin-700.css";
import "./styles/tokens.css";
import "./styles/base.css";
import "./styles.css";
import { initTheme } from "./settings/theme";
import { App } from "./shell/app";

// The stored theme is on the page before anything is drawn.
initTheme();

const root = document.getElementById("root");
if (!root) throw new Error("the entry document has no #root element");
createRoot(root).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
