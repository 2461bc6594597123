#pragma once

namespace wl {

class Engine;

/// Resource path of the preview slot template (own frame; child 0 ready marker, child 1 fill,
/// child 2 sheep picture).
inline constexpr const char* kPreviewSlotPath = "PreviewSlot";

/// Registers the match's small templates: the preview slot, "NiceUi", "Comparison", "LifeText".
void RegisterMatchTemplates(Engine& engine);

}  // namespace wl
