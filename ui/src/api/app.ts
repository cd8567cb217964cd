// The host's "app" commands.
import { invoke } from "./bridge";

export function appVersion(): Promise<string> {
  return invoke<string>("plugin:app|version");
}
