#pragma once
#include "platform/core/Engine.h"

namespace wl {

/// The leaderboard screen controller; for now the holder of the score that waits to be submitted.
class DataSender : public Component {
    WL_COMPONENT(DataSender)
public:
    /// The stored "ScoreToSend": matches won since install, read and written directly.
    static int ScoreToSend();
    static void SetScoreToSend(int score);
};

}  // namespace wl
