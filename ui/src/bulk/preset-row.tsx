// The saved presets of this kind: a chooser that loads one into the controls, a delete button
// while one is chosen, and the way to save the controls as a new one. A control that goes away
// under the keyboard hands the focus to its neighbour, not to the top of the dialog.
import { Plus, Trash2 } from "lucide-react";
import { useId, useRef, useState } from "react";
import { bulkPresets, controlsFromPreset, deleteTemplate, type BulkKind, type BulkPreset } from "../api/store-views";
import { Button } from "../kit/button";
import { IconButton } from "../kit/icon-button";
import { toast } from "../kit/toasts";
import { Tooltip } from "../kit/tooltip";
import { useStoreQuery } from "../state/use-store-query";
import { dialogControls, type DialogControls } from "./bulk-kinds";
import { PresetSaver } from "./preset-saver";

const PRESET_SLICES = ["templates"] as const;

export interface PresetRowProps {
  kind: BulkKind;
  controls: DialogControls;
  onLoad(next: DialogControls): void;
}

export function PresetRow({ kind, controls, onLoad }: PresetRowProps) {
  const chooserId = useId();
  const chooserRef = useRef<HTMLSelectElement>(null);
  const saveToggleRef = useRef<HTMLButtonElement>(null);
  const answer = useStoreQuery(() => bulkPresets(kind), PRESET_SLICES, [kind]);
  const presets: BulkPreset[] = answer.kind === "ready" ? answer.value : [];
  const [chosenId, setChosenId] = useState("");
  const [saving, setSaving] = useState(false);
  const chosen = presets.find((preset) => preset.id === chosenId) ?? null;

  const choose = async (id: string) => {
    setChosenId(id);
    const preset = presets.find((candidate) => candidate.id === id);
    if (!preset) return;
    try {
      onLoad(dialogControls(await controlsFromPreset(preset.payload, controls)));
      toast.success(`Loaded ${preset.name}`);
    } catch (error) {
      toast.error(error);
    }
  };

  const remove = async (preset: BulkPreset) => {
    try {
      await deleteTemplate(preset.id);
      setChosenId("");
      chooserRef.current?.focus();
      toast.success("Preset deleted");
    } catch (error) {
      toast.error(error);
    }
  };

  const saved = () => {
    setSaving(false);
    saveToggleRef.current?.focus();
  };

  return (
    <div className="bulk-presets">
      <div className="bulk-presets__row">
        <label className="bulk-presets__label" htmlFor={chooserId}>
          Saved preset
        </label>
        <select
          id={chooserId}
          ref={chooserRef}
          className="bulk-presets__chooser"
          value={chosen ? chosen.id : ""}
          onChange={(event) => void choose(event.target.value)}
        >
          <option value="">Choose a saved setup</option>
          {presets.map((preset) => (
            <option key={preset.id} value={preset.id}>
              {preset.name}
            </option>
          ))}
        </select>
        {chosen && (
          <Tooltip content="Delete selected preset">
            <IconButton
              label="Delete selected preset"
              icon={<Trash2 size={14} />}
              onClick={() => void remove(chosen)}
            />
          </Tooltip>
        )}
        <Button ref={saveToggleRef} size="sm" variant="ghost" aria-expanded={saving} onClick={() => setSaving(!saving)}>
          <Plus size={14} aria-hidden="true" /> Save setup
        </Button>
      </div>
      {saving && <PresetSaver kind={kind} controls={controls} onSaved={saved} />}
    </div>
  );
}
