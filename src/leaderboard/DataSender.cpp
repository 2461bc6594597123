#include "leaderboard/DataSender.h"

#include "platform/core/Debug.h"
#include "platform/storage/PlayerPrefs.h"

namespace wl {

namespace {
constexpr const char* kScoreToSendKey = "ScoreToSend";
}  // namespace

// Nothing to set up until the leaderboard has its screen; the line shows the call came.
void DataSender::SetupLB() { Debug::Log("DataSender: leaderboard set up"); }

int DataSender::ScoreToSend() { return PlayerPrefs::GetInt(kScoreToSendKey); }

void DataSender::SetScoreToSend(int score) { PlayerPrefs::SetInt(kScoreToSendKey, score); }

}  // namespace wl
