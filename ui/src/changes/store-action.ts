// Runs one of the screen's store actions; a refusal is said in a toast, since the list itself
// only changes when the store says it did.
import { toast } from "../kit/toasts";

export async function runAction(action: () => Promise<unknown>): Promise<boolean> {
  try {
    await action();
    return true;
  } catch (error) {
    toast.error(error);
    return false;
  }
}
