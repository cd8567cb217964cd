/// <reference types="vitest/config" />
// Production build fit for the compiled-in asset table: stable hash-free names, absolute
// "/assets/…" paths, one stylesheet, no inline script (the page's policy allows none).
import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";

export default defineConfig({
  base: "/",
  plugins: [react()],
  build: {
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    modulePreload: { polyfill: false },
    rollupOptions: {
      output: {
        entryFileNames: "assets/[name].js",
        chunkFileNames: "assets/[name].js",
        assetFileNames: "assets/[name][extname]",
      },
    },
  },
  test: {
    environment: "happy-dom",
    setupFiles: ["src/test-support/setup.ts"],
  },
});
