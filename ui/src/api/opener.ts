// The host's "opener" commands used by the page.
import { invoke } from "./bridge";

// Shows the file selected in the system file manager.
export function revealItemInDir(path: string): Promise<void> {
  return invoke<void>("plugin:opener|reveal_item_in_dir", { paths: [path] });
}

// Opens a web address in the system browser; the host opens http(s), mailto and tel only.
export function openUrl(url: string): Promise<void> {
  return invoke<void>("plugin:opener|open_url", { url });
}
