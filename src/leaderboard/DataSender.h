#pragma once
#include <string>
#include <vector>

#include "leaderboard/LeaderboardEntry.h"
#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Button;
class CanvasGroup;
class Dropdown;
class Image;
class Text;

/// The leaderboard screen controller, on an object that lives for the whole run: the two tabs,
/// the podium, the list of rows around the player, the users counter, the detail and load-fail
/// popups, the score waiting to be submitted, and the name popup that shares its widgets.
class DataSender : public Component {
    WL_COMPONENT(DataSender)
public:
    static inline Ref<DataSender> Instance;

    // --- screen (laid out by the designers) ------------------------------------------------
    Ref<GameObject> LeaderboardButton;
    Ref<GameObject> firstRanker, SecondRanker, thirdRanker;
    Ref<GameObject> leaderboardContainer;
    const Prefab* rowTemplate = nullptr;
    const Prefab* separatorTemplate = nullptr;
    Ref<Text> LiveNumbersTxt;
    float duration = 1;
    int targetNumber = 0;
    int currentNumber = 0;
    float elapsedTime = 0;
    /// Flag per country index; 0 is no country.
    std::vector<SpriteRef> flagSprites;
    Ref<GameObject> MyLableObj;
    Ref<Text> MyName;
    Ref<Image> MyFlag;
    Vector2 popInitPos;
    Ref<GameObject> CurrentPop;
    Ref<CanvasGroup> LoaderObj, LeaderboardObj, UserInfoPop;
    Ref<GameObject> ErrorPopUp;
    bool IsLeaderBoardAskExpired = false;
    Ref<GameObject> GlobalButton;
    bool CanOpenLeaderboard = true;
    bool IsLocalLeaderBoard = false;
    Color SelectedLBBtnColor{1, 1, 1, 1};
    Color UnSelectedLBBtnColor{0.6f, 0.6f, 0.6f, 1};

    // --- name popup ---------------------------------------------------------------------------
    Ref<CanvasGroup> InputNamePop;
    Ref<GameObject> NamePop;
    Ref<Text> InputPop_DescriptionTxt;
    Ref<Text> UsernameTxt;
    Ref<Dropdown> CountryDropDown;
    Ref<Button> ConfirmButton;
    Ref<GameObject> NoThanksButtonObject;
    Ref<Text> InputNoThanksText;

    DataSender();
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

    // --- screen operations ------------------------------------------------------------------
    void SetupLB();
    void OpenLeaderboardEvent();
    /// Fills and shows the screen. Returns "" or why the fill stopped (the fetch logs it).
    std::string UpdateLeaderboardUI(const std::vector<PlayerInfo>& FinalList, const std::vector<PlayerInfo>& Toppers,
                                    int AllTotalPlayers);
    void CloseLeaderboard();
    void ShowLoadFailToast();
    void OK();
    void OnGetUserDetail();
    void CloseUserDetail();
    void UpdateNumber(int newTargetNumber);
    void ResetLivePlayers();

    /// A "yyyyMMdd" date for display ("5 Mar. 2024" with month names, "5-03-2024" without);
    /// "" when the text is not such a date.
    static std::string StringToConvert(const std::string& dateString);
    static std::string StringToConvert(const std::string& dateString, bool withMonthName);
    /// The counter's text of a number ("1.5K", "1000K", "3M"), or plain decimal when the remote
    /// settings switch abbreviation off.
    static std::string AbbreviateNumber(long long number);
    static std::string AbbreviateNumber(long long number, bool abbreviate);

    // --- name popup operations -------------------------------------------------------------------
    void OpenInputNamePop();
    void OnEditSelf();
    void ConfirmName();
    void NoThanks();

    /// The stored "ScoreToSend": matches won since install, read and written directly.
    static int ScoreToSend();
    static void SetScoreToSend(int score);
    /// The stored display name and confirmed country.
    static std::string getset_Username();
    static void set_getset_Username(const std::string& name);
    static int getset_CountryCode();
    static void set_getset_CountryCode(int country);

private:
    void SelectTab(GameObject* tab, bool selected) const;
    void FillRow(GameObject* row, const PlayerInfo& info);
    void FillPodiumSlot(GameObject* slot, const PlayerInfo* info);
    void ClaimPodium();
    void ClearContainer();
    /// Scrolls a new fill into view: centred on the player's row, or at the top without one.
    void PlaceList(bool ownRow);
    void ShowNamePopup();
    void SlideNamePopupOut(std::function<void()> faded);
    void ShowInstallDate();
    SpriteRef Flag(int country) const;
    static std::string GeneratedName();

    // An object of the scene the name popup opened over: the popup belongs to that screen and
    // closes when the scene is left (the object then reads as absent).
    Ref<GameObject> namePopupScene_;
};

}  // namespace wl
