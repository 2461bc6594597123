#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Text;

namespace home {

/// The settings popup's opponent row: shows "Classic" or "Clever" (the opponent the next match
/// plays) and, on a tap, stores the other one as the player's choice.
class OpponentRow final : public Component {
    WL_COMPONENT(OpponentRow)
public:
    OpponentRow();
    /// The row's caption.
    Ref<Text> caption;

    /// "Classic" or "Clever", as the next match would play.
    static const char* ShownChoice();
    void Update() override;

private:
    void Switch();
};

/// Adds the row under `rows`.
void BuildOpponentRow(GameObject* rows);

}  // namespace home
}  // namespace wl
