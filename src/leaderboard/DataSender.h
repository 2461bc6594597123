#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Text;

/// The leaderboard screen controller; for now the holder of the score that waits to be submitted
/// and of the name popup's decline button, which the ad orchestration sets up from remote values.
class DataSender : public Component {
    WL_COMPONENT(DataSender)
public:
    static inline Ref<DataSender> Instance;
    /// The name popup's decline button and its label.
    Ref<GameObject> NoThanksButtonObject;
    Ref<Text> InputNoThanksText;

    void Awake() override { Instance = this; }
    /// Sets up the leaderboard button and the name popup; the home screen calls it once per process.
    void SetupLB();

    /// The stored "ScoreToSend": matches won since install, read and written directly.
    static int ScoreToSend();
    static void SetScoreToSend(int score);
};

}  // namespace wl
