// The host's window commands the shell uses to fit the window to the inventory. Sizes and
// positions arrive in physical pixels; set_size takes logical ones.
import { invoke } from "./bridge";

export type PhysicalSize = { width: number; height: number };
export type Monitor = {
  name: string | null;
  scaleFactor: number;
  position: { x: number; y: number };
  size: PhysicalSize;
  workArea: { position: { x: number; y: number }; size: PhysicalSize };
};

const win = <T>(command: string, args?: Record<string, unknown>) => invoke<T>(`plugin:window|${command}`, args);

export const isMaximized = () => win<boolean>("is_maximized");
export const isFullscreen = () => win<boolean>("is_fullscreen");
export const scaleFactor = () => win<number>("scale_factor");
export const innerSize = () => win<PhysicalSize>("inner_size");
export const currentMonitor = () => win<Monitor | null>("current_monitor");
export const setLogicalSize = (width: number, height: number) =>
  win<null>("set_size", { label: "main", value: { type: "Logical", width, height } });
