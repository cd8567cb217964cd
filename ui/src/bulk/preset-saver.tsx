// The name field that saves the current controls as a new preset; Enter saves as Save does.
import { useState } from "react";
import { addTemplate, type BulkKind } from "../api/store-views";
import { Button } from "../kit/button";
import { TextInput } from "../kit/text-input";
import { toast } from "../kit/toasts";
import { controlsOfKind, type DialogControls } from "./bulk-kinds";

export interface PresetSaverProps {
  kind: BulkKind;
  controls: DialogControls;
  onSaved(): void;
}

export function PresetSaver({ kind, controls, onSaved }: PresetSaverProps) {
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const trimmed = name.trim();
  const canSave = trimmed !== "" && !busy;

  const save = async () => {
    if (!canSave) return;
    setBusy(true);
    try {
      await addTemplate(trimmed, kind, controlsOfKind(kind, controls));
      setName("");
      onSaved();
      toast.success(`Saved preset "${trimmed}"`);
    } catch (error) {
      toast.error(error);
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="bulk-presets__saver">
      <TextInput
        aria-label="Preset name"
        placeholder="Preset name"
        autoFocus
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Enter") return;
          event.preventDefault();
          void save();
        }}
      />
      <Button size="sm" variant="primary" disabled={!canSave} onClick={() => void save()}>
        Save
      </Button>
    </div>
  );
}
