#include "leaderboard/DataSender.h"

#include "platform/storage/PlayerPrefs.h"

namespace wl {

namespace {
constexpr const char* kScoreToSendKey = "ScoreToSend";
}  // namespace

int DataSender::ScoreToSend() { return PlayerPrefs::GetInt(kScoreToSendKey); }

void DataSender::SetScoreToSend(int score) { PlayerPrefs::SetInt(kScoreToSendKey, score); }

}  // namespace wl
