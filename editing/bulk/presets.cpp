// Presets of the bulk dialog: making one from a draft, the payload that saves the controls,
// which saved operations are usable, and loading one back into the controls.
#include "editing/bulk/bulk.h"
#include "errors/error.h"
#include "money/white_space.h"
#include "state/ids.h"

namespace ozlyn {

Template makePreset(PresetDraft draft) {
  // Whitespace is trimmed from both ends; a name of only spaces counts as empty and throws before
  // anything is built.
  const std::string_view name = trimWhiteSpace(draft.name);
  if (name.empty())
    throw Error(ErrorCode::invalid_value, "A preset needs a name: type one before saving.");
  Template preset;
  preset.name = std::string(name);
  preset.kind = std::move(draft.kind);
  preset.payload = std::move(draft.payload);
  // A fresh id and one timestamp: a new preset's updatedAt equals its createdAt.
  preset.id = makeId("tpl");
  preset.createdAt = nowIso();
  preset.updatedAt = preset.createdAt;
  return preset;
}

JsonValue presetPayload(BulkKind kind, const BulkControls& controls) {
  // Price state stores the mode by its enum name, the amount as typed and the percent as a number.
  // Quantity state stores only the typed qty text, so each preset saves one kind's controls.
  JsonValue state = kind == BulkKind::price
                        ? JsonValue::Object{{"priceMode", JsonValue(enumName(controls.priceMode))},
                                            {"amount", JsonValue(controls.amount)},
                                            {"percent", JsonValue(controls.percent)}}
                        : JsonValue::Object{{"qty", JsonValue(controls.quantity)}};
  JsonValue::Object operation{
      {"version", JsonValue(1)}, {"kind", JsonValue(enumName(kind))}, {"state", std::move(state)}};
  return JsonValue::Object{{"operation", JsonValue(std::move(operation))}};
}

const JsonValue* usableOperation(const JsonValue& payload) noexcept {
  const JsonValue* operation = payload.find("operation");
  if (!operation || !operation->isObject()) return nullptr;
  const JsonValue* version = operation->find("version");
  const JsonValue* kind = operation->find("kind");
  const JsonValue* state = operation->find("state");
  // The version must be the number 1 exactly; a text "1" or 2 makes the whole operation unusable.
  if (!version || !version->isNumber() || version->asNumber() != 1) return nullptr;
  if (!kind || !kind->isString() || !state || !state->isObject()) return nullptr;
  return operation;
}

std::vector<Template> presetsFor(const ImmutableList<Template>& templates, BulkKind kind) {
  std::vector<Template> offered;
  for (const Template& preset : templates) {
    if (preset.kind != "bulk") continue;
    const JsonValue* operation = usableOperation(preset.payload);
    // Dereferencing find("kind") is valid here because usableOperation has already required a text
    // kind.
    if (operation && operation->find("kind")->asString() == enumName(kind))
      offered.push_back(preset);
  }
  return offered;
}

BulkControls controlsFromPreset(const JsonValue& payload, BulkControls controls) {
  const JsonValue* operation = usableOperation(payload);
  if (!operation) return controls;
  // Each value is copied only when present with the expected type, and everything else keeps what
  // `controls` held. Loading a quantity preset, for instance, leaves the price controls as they
  // were.
  const JsonValue& state = *operation->find("state");
  if (const JsonValue* mode = state.find("priceMode"); mode && mode->isString()) {
    if (const std::optional<PriceMode> known = enumFromName<PriceMode>(mode->asString()))
      controls.priceMode = *known;
  }
  if (const JsonValue* amount = state.find("amount"); amount && amount->isString())
    controls.amount = amount->asString();
  // Any number is taken, NaN included. priceRuleOf later reads a non-finite percent as 0.
  if (const JsonValue* percent = state.find("percent"); percent && percent->isNumber())
    controls.percent = percent->asNumber();
  if (const JsonValue* qty = state.find("qty"); qty && qty->isString())
    controls.quantity = qty->asString();
  return controls;
}

}  // namespace ozlyn
