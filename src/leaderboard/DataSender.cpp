/*
 * Runs the leaderboard screen from the tap that opens it to the fade that closes it. Opening
 * clears the old rows, submits the stored score and starts a fetch, with the delayed load-fail
 * popup as its time limit. UpdateLeaderboardUI then fills the rows and podium, cancels that limit
 * and fades the panel in. CanOpenLeaderboard blocks a second opening until the fades finish or the
 * screen is closed, and IsLeaderBoardAskExpired turns a fill that comes too late into a no-op.
 * Tween callbacks run later, so they hold a Ref and test it before touching the screen.
 */
#include "leaderboard/DataSender.h"
#include "leaderboard/LeaderboardShared.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/AdjustRectTransform.h"
#include "leaderboard/CountryDropdown.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/TwoDecimals.h"
#include "platform/anim/Tween.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceLocator.h"
#include "platform/services/Services.h"
#include "platform/services/app/AnalyticsService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/system/LocalDate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"

namespace wl {

using namespace leaderboard;

namespace {

// These keys name values that persist between runs; with a changed key, what was stored under the
// old one is no longer found.
constexpr const char* kScoreToSendKey = "ScoreToSend";
constexpr const char* kUsernameKey = "getset_Username";
constexpr const char* kCountryCodeKey = "getset_CountryCode";

// Gives null when the root, the path or the component is absent, so a layout that lacks a widget
// is skipped instead of dereferenced.
template <class T>
T* Part(GameObject* root, const char* path) {
    GameObject* found = root ? root->Find(path) : nullptr;
    return found ? found->GetComponent<T>() : nullptr;
}

void SetText(GameObject* root, const char* path, const std::string& text) {
    if (Text* widget = Part<Text>(root, path)) widget->text = text;
}

// A missing widget reads as empty text, the same as a blank one.
std::string TextOf(GameObject* root, const char* path) {
    const Text* widget = Part<Text>(root, path);
    return widget ? widget->text : std::string();
}

// The own button of a row or slot: its actions are replaced, never added to.
void SetAction(Button* button, DataSender* target, const char* method) {
    if (!button) return;
    button->onClick.clear();
    if (method) button->Bind(target, method);
}

// Switches the marks of the player's own entry on or off, and with them the edit button. Both
// states are written each time because podium slots are reused between fills. The owner is
// dereferenced at once, so it must not be null.
void ShowSelf(GameObject* owner, bool own, DataSender* target) {
    if (auto* outline = owner->GetComponent<Outline>()) outline->set_enabled(own);
    GameObject* self = owner->Find("UserSelfElements");
    if (!self) return;
    self->SetActive(own);
    SetAction(self->GetComponent<Button>(), target, own ? "OnEditSelf" : nullptr);
}

}  // namespace

// Invoke, CancelInvoke and Button::Bind refer to methods by these strings, so a renamed entry must
// be changed at its callers too; the compiler won't catch a mismatch.
DataSender::DataSender() {
    RegisterMethod("OpenLeaderboardEvent", [this] { OpenLeaderboardEvent(); });
    RegisterMethod("CloseLeaderboard", [this] { CloseLeaderboard(); });
    RegisterMethod("ShowLoadFailToast", [this] { ShowLoadFailToast(); });
    RegisterMethod("OK", [this] { OK(); });
    RegisterMethod("OnGetUserDetail", [this] { OnGetUserDetail(); });
    RegisterMethod("CloseUserDetail", [this] { CloseUserDetail(); });
    RegisterMethod("OpenInputNamePop", [this] { OpenInputNamePop(); });
    RegisterMethod("OnEditSelf", [this] { OnEditSelf(); });
    RegisterMethod("ConfirmName", [this] { ConfirmName(); });
    RegisterMethod("NoThanks", [this] { NoThanks(); });
}

void DataSender::Awake() {
    Instance = this;
    // The popup starts hidden; ShowNamePopup activates it when it is needed.
    if (InputNamePop) InputNamePop->gameObject()->SetActive(false);
}

void DataSender::Start() { ResetLivePlayers(); }

// --- stored values ---------------------------------------------------------------------------

int DataSender::ScoreToSend() { return PlayerPrefs::GetInt(kScoreToSendKey); }
void DataSender::SetScoreToSend(int score) { PlayerPrefs::SetInt(kScoreToSendKey, score); }
std::string DataSender::getset_Username() { return PlayerPrefs::GetString(kUsernameKey); }
void DataSender::set_getset_Username(const std::string& name) { PlayerPrefs::SetString(kUsernameKey, name); }
int DataSender::getset_CountryCode() { return PlayerPrefs::GetInt(kCountryCodeKey); }
void DataSender::set_getset_CountryCode(int country) { PlayerPrefs::SetInt(kCountryCodeKey, country); }

// Any index outside the list, negative ones included, gives a null flag, so a country number from
// a fetched record needs no check by the caller.
SpriteRef DataSender::Flag(int country) const {
    return country >= 0 && country < static_cast<int>(flagSprites.size()) ? flagSprites[static_cast<size_t>(country)]
                                                                          : nullptr;
}

// Joins two random numbers, for example 345 and 678 into "User345678". Nothing checks that the
// name is unused.
std::string DataSender::GeneratedName() {
    const int first = Random::Range(111, 999);
    const int second = Random::Range(111, 999);
    return "User" + std::to_string(first) + std::to_string(second);
}

// --- set-up and opening ----------------------------------------------------------------------

void DataSender::SetupLB() {
    Debug::Log("DataSender: leaderboard set up");
    const RemoteData& remote = Remote();
    // The button needs both the remote switch and a network; the name popup below depends on the
    // switch alone.
    if (LeaderboardButton) LeaderboardButton->SetActive(remote.ShowLeaderBoard && Application::IsNetworkReachable());
    if (!remote.ShowLeaderBoard) return;
    if (NoThanksButtonObject) NoThanksButtonObject->SetActive(remote.Show_NoThanksOfInputName);
    // OpenInputNamePop itself returns when a name is already stored, so this call needs no
    // condition.
    Invoke("OpenInputNamePop", 0);
}

// Colours the tab's icon, label and focus mark alike; the focus mark is also hidden on the tab
// that isn't selected. Parts the tab doesn't have are skipped.
void DataSender::SelectTab(GameObject* tab, bool selected) const {
    if (!tab) return;
    const Color color = selected ? SelectedLBBtnColor : UnSelectedLBBtnColor;
    if (auto* icon = Part<Image>(tab, "Icon")) icon->color = color;
    if (auto* label = Part<Text>(tab, "Text_")) label->color = color;
    if (GameObject* focus = tab->Find("TabFocus")) {
        if (auto* image = focus->GetComponent<Image>()) image->color = color;
        focus->SetActive(selected);
    }
}

void DataSender::ClearContainer() {
    if (!leaderboardContainer) return;
    for (const auto& child : leaderboardContainer->children()) Destroy(child.get());
}

void DataSender::OpenLeaderboardEvent() {
    // Taps are ignored while an opening is under way. The flag is set again by the last fade of a
    // successful fill or by CloseLeaderboard, which OK on the load-fail popup also calls.
    if (!CanOpenLeaderboard) return;
    CanOpenLeaderboard = false;
    ClickSound();
    ClearContainer();
    if (CanvasGroup* loader = LoaderObj.get()) {
        loader->gameObject()->SetActive(true);
        loader->alpha = 0;
        Tweens::Fade(loader, 1, 0.1f);
    }
    // The same handler serves both tabs and any button outside the screen, so the selected object
    // tells which list is wanted: "Button_Local" gives the local list and everything else, no
    // selection included, the global one.
    GameObject* trigger = EventSystem::currentSelectedGameObject();
    IsLocalLeaderBoard = trigger && trigger->name == "Button_Local";
    GameObject* bar = trigger ? trigger->parent() : nullptr;
    // A parent named "TopBar" means a tab was tapped, and its sibling is dimmed. Otherwise the
    // screen is being opened from elsewhere and the global tab is highlighted.
    if (bar && bar->name == "TopBar") {
        SelectTab(trigger, true);
        SelectTab(bar->Find(IsLocalLeaderBoard ? "Button_Global" : "Button_Local"), false);
    } else if (GameObject* global = GlobalButton.get()) {
        SelectTab(global, true);
        SelectTab(global->parent() ? global->parent()->Find("Button_Local") : nullptr, false);
    }
    // Must be cleared before the fetch starts, because UpdateLeaderboardUI drops its data while
    // this is set.
    IsLeaderBoardAskExpired = false;
    if (FetchDatabase* store = FetchDatabase::Instance.get()) {
        // The score is handed over before the list is requested.
        if (Remote().ShowLeaderBoard) store->SubmitData(ScoreToSend());
        store->StartFetchingHere(IsLocalLeaderBoard);
    }
    if (ErrorPopUp && ErrorPopUp->parent()) ErrorPopUp->parent()->SetActive(false);
    // Acts as the time limit of the fetch; only a completed fill cancels it.
    Invoke("ShowLoadFailToast", 10);
}

// --- filling ---------------------------------------------------------------------------------

void DataSender::FillRow(GameObject* row, const PlayerInfo& info) {
    SetText(row, "Rank/Text_Info", std::to_string(info.position));
    SetText(row, "Name", info.username);
    SetText(row, "Score/Text", std::to_string(info.score));
    Image* flag = Part<Image>(row, "Flag/Image");
    if (flag) ShowFlag(flag, Flag(info.CountryNumber), info.CountryNumber != 0);
    SetText(row, "SinceText", info.since);
    auto* own = row->GetComponent<Button>();
    if (info.deviceID == Application::deviceUniqueIdentifier()) {
        // Kept so that ConfirmName can change the name and flag on screen without another fetch.
        MyLableObj = row;
        MyName = Part<Text>(row, "Name");
        MyFlag = flag;
        ShowSelf(row, true, this);
        SetAction(own, this, nullptr);
        return;
    }
    ShowSelf(row, false, this);
    SetAction(own, this, "OnGetUserDetail");
    // Other players without a name get a made-up one for display. It lives only in the row's text,
    // and OnGetUserDetail reads that text, so the popup shows the same name as the row.
    if (!info.username.empty()) return;
    SetText(row, "Name", GeneratedName());
    // The random pick starts at 1 because index 0 means no country, which is also why the list
    // needs more than one entry.
    if (info.CountryNumber == 0 && flag && flagSprites.size() > 1)
        ShowFlag(flag, Flag(Random::Range(1, static_cast<int>(flagSprites.size()))));
}

// A null info blanks the slot, so a podium with fewer than three players doesn't keep names from
// the previous fill.
void DataSender::FillPodiumSlot(GameObject* slot, const PlayerInfo* info) {
    if (!slot) return;
    SetText(slot, "Name", info ? info->username : "");
    SetText(slot, "Score/Text", info ? std::to_string(info->score) : "");
    SetText(slot, "SinceText", info ? info->since : "");
    if (Image* flag = Part<Image>(slot, "Flag/Image"))
        ShowFlag(flag, info ? Flag(info->CountryNumber) : nullptr, info && info->CountryNumber != 0);
}

// The podium tells the player's own slot by name, not by device.
void DataSender::ClaimPodium() {
    const std::string stored = getset_Username();
    for (GameObject* slot : {firstRanker.get(), SecondRanker.get(), thirdRanker.get()}) {
        if (!slot) continue;
        // Compares the text just written by FillPodiumSlot, so ClaimPodium has to run after the
        // slots are filled.
        const bool own = TextOf(slot, "Name") == stored;
        ShowSelf(slot, own, this);
        if (own) MyName = Part<Text>(slot, "Name");
        SetAction(slot->GetComponent<Button>(), this, own ? nullptr : "OnGetUserDetail");
    }
}

// Builds the whole screen from fetched data, then reveals it in two chained fades. A returned
// reason means nothing was shown; the load-fail call is then still pending and will report the
// failure to the player.
std::string DataSender::UpdateLeaderboardUI(const std::vector<PlayerInfo>& FinalList,
                                            const std::vector<PlayerInfo>& Toppers, int AllTotalPlayers) {
    // The player has already been told that loading failed, so late data is dropped without
    // counting as an error.
    if (IsLeaderBoardAskExpired) return {};
    if (Toppers.empty()) return "there is no record to rank";
    GameObject* container = leaderboardContainer.get();
    if (!container || !rowTemplate || !separatorTemplate) return "the leaderboard screen has no list";
    Instantiate(*separatorTemplate, container);
    for (const PlayerInfo& info : FinalList) {
        GameObject* row = Instantiate(*rowTemplate, container);
        // Separators are children of the container too, so they count in this index.
        row->name = std::to_string(row->GetSiblingIndex());
        FillRow(row, info);
    }
    Instantiate(*separatorTemplate, container);
    // Toppers is taken to be in rank order. The first element exists because an empty list
    // returned above; the other two are checked for.
    FillPodiumSlot(firstRanker.get(), &Toppers[0]);
    FillPodiumSlot(SecondRanker.get(), Toppers.size() > 1 ? &Toppers[1] : nullptr);
    FillPodiumSlot(thirdRanker.get(), Toppers.size() > 2 ? &Toppers[2] : nullptr);
    ClaimPodium();
    if (Services* cloud = ServiceLocator::Get(); cloud && cloud->analytics)
        cloud->analytics->LogEvent("Leaderboard_Opened");
    CanvasGroup* panel = LeaderboardObj.get();
    if (panel) {
        panel->gameObject()->SetActive(true);
        panel->alpha = 0;
    }
    ResetLivePlayers();
    // Cancelled only here, after the checks that can stop a fill.
    CancelInvoke("ShowLoadFailToast");
    Ref<DataSender> self = this;
    // The same device test as in FillRow, so PlaceList centres only when an own row was really
    // made.
    const bool ownRow = std::any_of(FinalList.begin(), FinalList.end(), [](const PlayerInfo& info) {
        return info.deviceID == Application::deviceUniqueIdentifier();
    });
    // The loader fades after the panel has appeared, and the counter, the release of
    // CanOpenLeaderboard and the scroll placement wait for both.
    Tweens::Fade(panel, 1, 0.5f)->OnComplete([self, AllTotalPlayers, ownRow] {
        DataSender* screen = self.get();
        if (!screen) return;
        Tweens::Fade(screen->LoaderObj.get(), 0, 0.15f)->OnComplete([self, AllTotalPlayers, ownRow] {
            DataSender* s = self.get();
            if (!s) return;
            s->UpdateNumber(AllTotalPlayers);
            if (s->LoaderObj) s->LoaderObj->gameObject()->SetActive(false);
            s->CanOpenLeaderboard = true;
            s->PlaceList(ownRow);
        });
    });
    return {};
}

// A tab switch keeps the panel open, so without this the new list would keep the old one's
// scroll offset, far past its end when the new list is shorter.
void DataSender::PlaceList(bool ownRow) {
    // Does nothing unless the container carries an AdjustRectTransform.
    GameObject* list = leaderboardContainer.get();
    auto* layout = list ? list->GetComponent<AdjustRectTransform>() : nullptr;
    if (!layout) return;
    for (GameObject* up = list->parent(); up; up = up->parent())  // an old list's glide ends here
        if (auto* scroll = up->GetComponent<ScrollRect>()) {
            scroll->StopMovement();
            break;
        }
    if (ownRow) {
        layout->SetPos();
        return;
    }
    layout->CancelInvoke("SetWait");  // an earlier fill's centring must not land on this list
    list->rectTransform().anchoredPosition = {0, 0};
}

// --- counter ---------------------------------------------------------------------------------

void DataSender::ResetLivePlayers() {
    currentNumber = 0;
    elapsedTime = 0;
    if (LiveNumbersTxt) LiveNumbersTxt->text = std::to_string(currentNumber) + " Users";
}

// Sets the goal and restarts the count from zero; Update does the counting.
void DataSender::UpdateNumber(int newTargetNumber) {
    targetNumber = newTargetNumber;
    currentNumber = 0;
    elapsedTime = 0;
    if (LiveNumbersTxt) LiveNumbersTxt->text = AbbreviateNumber(0) + " Users";
}

void DataSender::Update() {
    // namePopupScene_ reads as absent once the scene the popup opened over is gone, and the popup
    // is then hidden here, since this controller outlives scenes.
    if (InputNamePop && InputNamePop->gameObject()->activeSelf() && !namePopupScene_ &&
        !InputNamePop->gameObject()->isDestroyPending())
        InputNamePop->gameObject()->SetActive(false);
    if (currentNumber >= targetNumber) return;
    elapsedTime += Time::deltaTime();
    // A duration of zero or less jumps straight to the target instead of dividing by it.
    const float share = duration > 0 ? Mathf::Clamp01(elapsedTime / duration) : 1;
    // With a target of 250 and half the duration gone, this shows 125. A share of 1 gives the
    // target exactly, which is what ends the counting above.
    currentNumber = static_cast<int>(std::floor(static_cast<double>(share) * targetNumber));
    if (LiveNumbersTxt) LiveNumbersTxt->text = AbbreviateNumber(currentNumber) + " Users";
}

std::string DataSender::AbbreviateNumber(long long number) {
    return AbbreviateNumber(number, Remote().ShowAbbreviate_LiveUserNumber);
}

std::string DataSender::AbbreviateNumber(long long number, bool abbreviate) {
    if (!abbreviate) return std::to_string(number);
    struct Step {
        long long at;
        double unit;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {
        {1'000'000'000'000LL, 1e12, "T"}, {1'000'000'000LL, 1e9, "B"}, {1'000'000LL, 1e6, "M"}, {1'000LL, 1e3, "K"}};
    // Steps run from largest to smallest and the first that fits wins: 1500 misses T, B and M,
    // then gives 1500 / 1000 = 1.5, "1.5K". Numbers below 1000, negative ones included, stay
    // plain.
    for (const Step& step : kSteps)
        if (number >= step.at) return FormatTwoDecimals(static_cast<double>(number) / step.unit) + step.suffix;
    return std::to_string(number);
}

// --- closing and the load-fail popup --------------------------------------------------------------

void DataSender::CloseLeaderboard() {
    ClickSound();
    // Set before the panel check so that the screen can be opened again even without a panel.
    CanOpenLeaderboard = true;
    CanvasGroup* panel = LeaderboardObj.get();
    if (!panel) return;
    panel->alpha = 1;
    Ref<DataSender> self = this;
    Tweens::Fade(panel, 0, 0.25f)->OnComplete([self] {
        DataSender* screen = self.get();
        if (!screen) return;
        // Rows are removed only after the fade, so the list doesn't vanish while the panel is
        // still visible.
        screen->ClearContainer();
        if (screen->LeaderboardObj) screen->LeaderboardObj->gameObject()->SetActive(false);
    });
}

void DataSender::ShowLoadFailToast() {
    if (IsLeaderBoardAskExpired) return;
    // From here on a fill for this request is ignored, until the next opening clears the flag.
    IsLeaderBoardAskExpired = true;
    GameObject* popup = ErrorPopUp.get();
    if (!popup) return;
    if (popup->parent()) popup->parent()->SetActive(true);
    // Starts far below its resting place and slides up to 0; OK plays the same path backwards.
    popup->rectTransform().anchoredPosition = {0, -2500};
    Tweens::LocalMoveY(popup, 0, 0.25f);
}

void DataSender::OK() {
    CloseLeaderboard();
    GameObject* popup = ErrorPopUp.get();
    if (!popup) return;
    popup->rectTransform().anchoredPosition = {0, 0};
    Ref<DataSender> self = this;
    Tweens::LocalMoveY(popup, -2500, 0.2f)->OnComplete([self] {
        DataSender* screen = self.get();
        if (!screen) return;
        // The popup's parent is hidden only when the slide ends, and the loader, left showing by
        // the failed opening, fades after that.
        if (screen->ErrorPopUp && screen->ErrorPopUp->parent()) screen->ErrorPopUp->parent()->SetActive(false);
        CanvasGroup* loader = screen->LoaderObj.get();
        Tweens::Fade(loader, 0, 0.1f)->OnComplete([self] {
            if (DataSender* s = self.get(); s && s->LoaderObj) s->LoaderObj->gameObject()->SetActive(false);
        });
    });
}

// --- detail popup ----------------------------------------------------------------------------

void DataSender::OnGetUserDetail() {
    // Copies what the popup shows from the widgets of the tapped row or slot instead of looking up
    // the player's record, so the paths here must match those written by FillRow and
    // FillPodiumSlot.
    ClickSound();
    GameObject* tapped = EventSystem::currentSelectedGameObject();
    CanvasGroup* group = UserInfoPop.get();
    if (!tapped || !group) return;
    GameObject* pop = group->gameObject()->Find("Popup");
    if (!pop) return;
    const Image* flag = Part<Image>(tapped, "Flag/Image");
    const SpriteRef picture = flag ? flag->sprite : nullptr;
    group->gameObject()->SetActive(true);
    if (auto* image = Part<Image>(pop, "FlagImage")) image->sprite = picture;
    SetText(pop, "UserName/UserNameText", TextOf(tapped, "Name"));
    // The country name comes from the flag picture's own name; without a picture the text is
    // blank.
    SetText(pop, "Country/CountryNameText", picture ? CountryNameOfFlag(picture->name) : "");
    SetText(pop, "Rank/RankText", TextOf(tapped, "Rank/Text_Info"));
    SetText(pop, "Since/TimeText", StringToConvert(TextOf(tapped, "SinceText")));
    if (GameObject* since = pop->Find("Since")) since->SetActive(Remote().LB_ShowSince);
    SetText(pop, "Score/ScoreText", TextOf(tapped, "Score/Text") + " " + Remote().LB_ScoreSuffix);
    group->alpha = 0;
    Tweens::Fade(group, 1, 0.2f);
    const Vector2 from = tapped->WorldPosition();
    pop->SetWorldPosition(from);
    // CloseUserDetail sends the popup back to this point.
    popInitPos = from;
    pop->rectTransform().localScale = {1, 0, 1};
    Tweens::Custom(pop, 0.2f, [pop = Ref<GameObject>(pop), from](float t) {
        if (!pop) return;
        // Moves from the tapped entry to the world origin while unfolding vertically: at t = 0.25
        // the popup has three quarters of the distance left and a quarter of its height.
        pop->SetWorldPosition(from * (1 - t));
        pop->rectTransform().localScale.y = t;
    });
    CurrentPop = pop;
}

void DataSender::CloseUserDetail() {
    ClickSound();
    GameObject* pop = CurrentPop.get();
    if (pop) {
        // Starts from the present position and height, so a popup closed before it has fully
        // opened doesn't jump.
        const Vector2 start = pop->WorldPosition();
        const Vector2 to = popInitPos;
        const float scale = pop->rectTransform().localScale.y;
        Tweens::Custom(pop, 0.2f, [pop = Ref<GameObject>(pop), start, to, scale](float t) {
            if (!pop) return;
            pop->SetWorldPosition(start + (to - start) * t);
            pop->rectTransform().localScale.y = scale * (1 - t);
        });
    }
    Ref<DataSender> self = this;
    Tweens::Fade(UserInfoPop.get(), 0, 0.3f)->OnComplete([self] {
        if (DataSender* s = self.get(); s && s->UserInfoPop) s->UserInfoPop->gameObject()->SetActive(false);
    });
}

std::string DataSender::StringToConvert(const std::string& dateString) {
    return StringToConvert(dateString, Remote().LB_ShowSinceWithMonthName);
}

std::string DataSender::StringToConvert(const std::string& dateString, bool withMonthName) {
    // Exactly eight digits are required, which also means the stoi calls below cannot throw.
    if (dateString.size() != 8 || dateString.find_first_not_of("0123456789") != std::string::npos) return {};
    const int year = std::stoi(dateString.substr(0, 4));
    const int month = std::stoi(dateString.substr(4, 2));
    const int day = std::stoi(dateString.substr(6, 2));
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes kDays. The table allows 29 days in February and the
    // last test takes that back outside leap years: "20240229" passes, "20230229" gives an empty
    // string.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] || (month == 2 && day == 29 && !leap))
        return {};
    char text[64];
    if (withMonthName)
        std::snprintf(text, sizeof text, "%d %s. %04d", day, LocalDate::AbbreviatedMonthName(month).c_str(), year);
    else
        std::snprintf(text, sizeof text, "%d-%02d-%04d", day, month, year);
    return text;
}

// --- application quit ------------------------------------------------------------------------

void DataSender::OnApplicationQuit() {
    const RemoteData& remote = Remote();
    // A last chance to submit the score, taken only when both remote switches allow it and the
    // store exists.
    if (remote.SubmitScoreOn_AppQuit && remote.ShowLeaderBoard && FetchDatabase::Instance)
        FetchDatabase::Instance->SubmitData(ScoreToSend());
}

}  // namespace wl
