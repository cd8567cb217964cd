// The host's "opener" commands used by the page.
import { invoke } from "./bridge";

// Shows the file selected in the system file manager.
export function revealItemInDir(path: string): Promise<void> {
  return invoke<void>("plugin:opener|reveal_item_in_dir", { paths: [path] });
}
