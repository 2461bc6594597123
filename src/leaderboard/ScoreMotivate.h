#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {

class Text;

/// The popup over the win screen that, every so many wins, cheers the player on and offers a
/// shortcut to the leaderboard. The gap between showings grows from one to four times a remote
/// base count.
class ScoreMotivate : public Component {
    WL_COMPONENT(ScoreMotivate)
public:
    static inline Ref<ScoreMotivate> instance;

    Ref<GameObject> PopupObj;
    Ref<Text> CaptionTxt;
    std::vector<std::string> CaptionList;
    Ref<GameObject> WinRight, WinLeft;

    ScoreMotivate();
    void Awake() override;

    void UpdateMotivation();
    void ShowMotivation();
    void OkBtn();
    void OnLeaderBoard();

    /// Qualifying wins since the popup was last shown; the current gap multiplier (1 … 4).
    static int getset_Fetch();
    static void set_getset_Fetch(int wins);
    static int getset_TotalMotivates();
    static void set_getset_TotalMotivates(int multiplier);
};

}  // namespace wl
