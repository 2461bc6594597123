#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The screen controller of the match: pause panel, result screens, the extra-life offer,
/// emojis, leaving and restarting, and the recording of every result.
class UIManager : public Component {
    WL_COMPONENT(UIManager)
public:
    UIManager();
    static inline Ref<UIManager> instance;
    /// Wins and losses since the process started; never stored.
    static inline int32_t winInt = 0;
    static inline int32_t looseInt = 0;

    Ref<GameObject> pauseCan;
    Ref<GameObject> winCanvas;
    Ref<GameObject> looseCanvas;
    Ref<GameObject> askLifePop;
    /// A plain result line until the result screens are complete.
    Ref<GameObject> resultText;

    void Awake() override;

    /// The opponent's life bar has run down during the match.
    void GameWin();
    /// The player's life bar has run down, or the online match was without network too long.
    void GameOver();
    /// The network was lost during an online-presented match.
    void errPlays();
    /// The opponent reacts with an emoji (ignored in guest mode).
    void OnEnemyEmojiShow(int index);
};

}  // namespace wl
