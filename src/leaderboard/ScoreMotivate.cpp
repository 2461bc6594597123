/*
 * Counts wins in the player preferences and, when enough have gathered, slides in a popup with a
 * random caption. UpdateMotivation is the entry for a win: it counts, compares with base times
 * multiplier, and on showing clears the count and raises the multiplier. The popup leaves through
 * OkBtn or OnLeaderBoard, both of which hide its parts only once the slide has ended.
 */
#include "leaderboard/ScoreMotivate.h"
#include "leaderboard/LeaderboardShared.h"

#include <charconv>

#include "leaderboard/DataSender.h"
#include "platform/anim/Tween.h"
#include "platform/core/Debug.h"
#include "platform/core/Saturating.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/AnalyticsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"

namespace wl {

using namespace leaderboard;

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

ScoreMotivate::ScoreMotivate() {
    RegisterMethod("OkBtn", [this] { OkBtn(); });
    RegisterMethod("OnLeaderBoard", [this] { OnLeaderBoard(); });
}

int ScoreMotivate::getset_Fetch() { return PlayerPrefs::GetInt("getset_Fetch", 0); }
void ScoreMotivate::set_getset_Fetch(int wins) { PlayerPrefs::SetInt("getset_Fetch", wins); }
// Starts at 1, not 0: a multiplier of 0 would make the popup due at every win.
int ScoreMotivate::getset_TotalMotivates() { return PlayerPrefs::GetInt("getset_TotalMotivates", 1); }
void ScoreMotivate::set_getset_TotalMotivates(int multiplier) {
    PlayerPrefs::SetInt("getset_TotalMotivates", multiplier);
}

void ScoreMotivate::Awake() {
    instance = this;
    WinRight = gameObject()->Find("WinRight");
    WinLeft = gameObject()->Find("WinLeft");
    // The side objects stay hidden until ShowMotivation's slide has ended.
    SetShown(WinRight, false);
    SetShown(WinLeft, false);
}

void ScoreMotivate::UpdateMotivation() {
    RemoteData* remote = RemoteData::instance.get();
    // A win while offline, or with the leaderboard switched off, is not counted at all.
    if (!Application::IsNetworkReachable() || !remote || !remote->ShowLeaderBoard) return;
    set_getset_Fetch(SaturatingAdd(getset_Fetch(), 1));
    // The default is stored in the remote data itself, so `text` below refers to the filled field.
    if (remote->Motivate_UserAfter.empty()) remote->Motivate_UserAfter = "10";
    const std::string& text = remote->Motivate_UserAfter;
    int base = 0;
    // The number has to use up the whole text: "7.5" stops at the point and "10 " at the space, so
    // both are refused below, as is a number too large for int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), base);
    // A base that is not a whole number of at least 1 cannot space the popups: the win is
    // counted and the win screen goes on without a popup.
    if (ec != std::errc() || end != text.data() + text.size() || base < 1) {
        Debug::LogWarning("Motivate_UserAfter \"" + text.substr(0, 32) + "\" is not a whole number; no motivation");
        return;
    }
    // Widened before multiplying, as a large base times 4 would overflow int. With base 10 the
    // gaps are 10, 20, 30, 40 and then 40 again, so the popup comes at wins 10, 30, 60, 100 and
    // 140.
    const long long due = static_cast<long long>(base) * getset_TotalMotivates();
    // Not a test for equality: a base lowered between sessions can leave the count already past
    // the mark.
    if (getset_Fetch() < due) return;
    set_getset_Fetch(0);
    ShowMotivation();
    const int next = getset_TotalMotivates() + 1;
    set_getset_TotalMotivates(next >= 4 ? 4 : next);
}

void ScoreMotivate::ShowMotivation() {
    GameObject* popup = PopupObj.get();
    if (!popup) return;
    popup->SetActive(true);
    // Without captions the popup keeps the text it has.
    if (!CaptionList.empty() && CaptionTxt) {
        const std::string& caption =
            CaptionList[static_cast<size_t>(Random::Range(0, static_cast<int>(CaptionList.size())))];
        CaptionTxt->text = ReplaceAll(caption, "!", "!\n");
    }
    Ref<ScoreMotivate> self = this;
    Tweens::LocalMoveY(popup, 1300, 0.35f)->OnComplete([self] {
        // The component may be gone by the time the tween ends.
        if (!self) return;
        SetShown(self->WinRight, true);
        SetShown(self->WinLeft, true);
    });
}

void ScoreMotivate::OkBtn() {
    ClickSound();
    Ref<ScoreMotivate> self = this;
    Tweens::LocalMoveY(PopupObj.get(), 2600, 0.5f)->OnComplete([self] {
        if (!self) return;
        SetShown(self->WinRight, false);
        SetShown(self->WinLeft, false);
        // Hidden in the callback, since doing it at once would cut the slide short.
        SetShown(self->PopupObj, false);
    });
}

void ScoreMotivate::OnLeaderBoard() {
    Ref<ScoreMotivate> self = this;
    Tweens::LocalMoveY(PopupObj.get(), 2800, 0.5f)->OnComplete([self] {
        if (!self) return;
        // Analytics is optional; without it the leaderboard still opens.
        if (Services* cloud = ServiceLocator::Get(); cloud && cloud->analytics)
            cloud->analytics->LogEvent("User_Motivated_by_Leaderboard");
        SetShown(self->WinRight, false);
        SetShown(self->WinLeft, false);
        SetShown(self->PopupObj, false);
        // Comes last, when the popup is already out of the way.
        if (DataSender::Instance) DataSender::Instance->OpenLeaderboardEvent();
    });
}

}  // namespace wl
