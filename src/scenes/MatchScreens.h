#pragma once

namespace wl {

class GameObject;
class UIManager;

/// Builds the match screens (pause panel, result screens, extra-life offer, emojis, header)
/// under the match canvas and wires them into `ui`.
void BuildMatchScreens(GameObject* canvas, UIManager* ui);

}  // namespace wl
