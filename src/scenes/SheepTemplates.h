#pragma once
#include <string>

namespace wl {

class Engine;

/// Registers "Animals/<skin>/self/<size>", "Animals/<skin>/enemy/<size>" and
/// "AnimalHints/<skin>/<size>" for the nine skins and five sizes.
void RegisterSheepTemplates(Engine& engine);

}  // namespace wl
