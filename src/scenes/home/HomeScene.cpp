#include "scenes/HomeScene.h"

#include <algorithm>

#include "ads/AdTimeSpan.h"
#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "art/Sounds.h"
#include "frontend/CommonButtonEnabler.h"
#include "frontend/HomeManager.h"
#include "frontend/ToastMessage.h"
#include "frontend/infoGetter.h"
#include "leaderboard/FileSharer.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/MainParts.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeLook.h"
#include "scenes/home/HomeParts.h"
#include "scenes/home/HomeSlots.h"

namespace wl {

namespace {

AudioSource* ClipSource(GameObject* object, const AudioClipRef& clip) {
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
}

// The controller with its click sound, the error sound beside it and the background music.
HomeManager* BuildController() {
    GameObject* holder = GameObject::Create("HomeManager");
    ClipSource(holder, art::ClipClick());
    auto* home = holder->AddComponent<HomeManager>();
    home->na = ClipSource(GameObject::Create("ErrorSound", holder), art::ClipError());
    AudioSource* music = ClipSource(GameObject::Create("BGMusic", holder), art::ClipBackgroundMusic());
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.3f;
    home->bgMusic = music;
    home->sOn = art::IconSoundOn();
    home->Soff = art::IconSoundOff();
    home->enemyAnimals = art::SheepSkins();
    return home;
}

// The player's identity as the home screen knows it (the login fills it), and the candidates.
void BuildIdentity() {
    GameObject* holder = GameObject::Create("infoGetter");
    auto* info = holder->AddComponent<infoGetter>();
    info->EnemySprites = art::CandidateAvatars();
    info->defaultPlayer = art::AvatarDefaultPlayer();
    info->defaultEnemy = art::AvatarDefaultEnemy();
    kit::Picture(holder, info->defaultPlayer)->set_enabled(false);
    const std::string stored = PlayerPrefs::GetString("avatarName");
    Text* name = kit::Label(holder, "Name", stored.empty() ? "Player" : stored, kit::kBodyFont, {300, 40}, {0, 0});
    name->set_enabled(false);
    GameObject::Create("ToastMessage")->AddComponent<ToastMessage>();
    GameObject::Create("AdTimeSpan")->AddComponent<AdTimeSpan>();
}

// Sound at the top left, login (with the player's avatar, child 0 → 0, and name, child 1) at the
// top right.
void BuildTopBar(GameObject* canvas, HomeManager* home) {
    GameObject* sound =
        kit::RoundButton(canvas, "SoundButton", 96, {-290, 560}, kit::kCalm, art::IconSoundOn(), home, "OnSound");
    home->soundBtn = sound->GetChild(0)->GetComponent<Image>();
    GameObject* login = kit::Box("LoginButton", canvas, {104, 104}, {290, 560});
    kit::Picture(login, art::RoundButton(), kit::kBerry)->raycastTarget = true;
    login->AddComponent<Button>()->Bind(home, "OnSocialLogin");
    // The square picture inside the round button: its corners stay within the circle's rim.
    GameObject* frame = kit::Box("Frame", login, {62, 62}, {0, 4});
    kit::Picture(kit::Box("Avatar", frame, {60, 60}, {0, 0}), art::AvatarDefaultPlayer());
    // Child 1: the signed-in player's name under the button, or what the button is for.
    kit::Label(login, "Caption", "Log in", kit::kSmallFont, {150, 34}, {0, -74}, Color::White(), true)
        ->gameObject()
        ->AddComponent<Outline>()
        ->effectColor = {0.1f, 0.05f, 0.15f, 0.8f};  // readable over a passing cloud too
    home->loginBtn = login;
}

// Title, the sheep and the flag pole that waves beside it while no popup is open.
void BuildHeader(GameObject* canvas, HomeManager* home) {
    kit::Title(canvas, "Woolly Lanes", {0, 440}, 84);
    kit::Label(canvas, "Subtitle", "Push your flock to victory!", kit::kBodyFont, {600, 44}, {0, 368}, Color::White(),
               true)
        ->gameObject()
        ->AddComponent<Outline>()
        ->effectColor = {0.1f, 0.05f, 0.15f, 0.7f};
    GameObject* pole = kit::Box("FlagPole", canvas, {96, 160}, {190, 200});
    kit::Picture(pole, art::FlagPole());
    home->flagPole = pole;
    home::BuildHero(canvas, {-20, 170});
}

// The two ways into a match, the row of round buttons and the home-only corner buttons. Returns
// the button that opens the multiplayer popup, which binds to the popup once it exists.
Button* BuildButtons(GameObject* canvas, HomeManager* home) {
    // The lowest row stays clear of the bottom banner (up to about 100 units high).
    constexpr float kCornerY = -475;
    kit::WideButton(canvas, "PlayButton", {460, 136}, {0, -50}, kit::kGo, "Play", art::IconPlay(), home, "OnPlay");
    GameObject* guest = kit::WideButton(canvas, "GuestButton", {460, 110}, {0, -185}, kit::kCalm, "Guest match",
                                        art::IconPlayers(), home, "forMultiplayer");
    ClipSource(guest, art::ClipClick());

    constexpr float kSide = 96;
    GameObject* row = kit::Box("ButtonRow", canvas, {680, 150}, {0, -340});
    kit::RoundButton(row, "StoreButton", kSide, {0, 0}, kit::kSun, art::IconStore(), home, "onStoreBtn", "Store");
    GameObject* modes = kit::RoundButton(row, "ModesButton", kSide, {0, 0}, kit::kGo, art::IconPlayers(), nullptr,
                                         "OpenmPlayerPopup", "Modes");
    home->hlpBtn =
        kit::RoundButton(row, "HelpButton", kSide, {0, 0}, kit::kCalm, art::IconHelp(), home, "OnHelp", "Help");
    home->stngBtn = kit::RoundButton(row, "SettingsButton", kSide, {0, 0}, kit::kCalm, art::IconSettings(), home,
                                     "OnSetting", "Settings");
    kit::RoundButton(row, "ProfileButton", kSide, {0, 0}, kit::kBerry, art::IconProfile(), home, "Profile", "Profile");
    home::BuildLeaderboardSlot(canvas, row, home);
    kit::SpreadRow(row, std::min(150.f, 680.f / static_cast<float>(row->childCount())));

    GameObject* rate =
        kit::RoundButton(canvas, "RateButton", 80, {300, kCornerY}, kit::kSun, art::IconStar(), home, "OnRate");
    rate->AddComponent<CommonButtonEnabler>();
    GameObject* share =
        kit::RoundButton(canvas, "ShareButton", 80, {-300, kCornerY}, kit::kBerry, art::IconShare(), home, "OnShare");
    share->AddComponent<CommonButtonEnabler>();
    share->GetComponent<Button>()->Bind(share->AddComponent<FileSharer>(), "ShareScore");
    kit::Label(canvas, "Version", "v" + Application::version(), kit::kSmallFont - 4, {200, 30}, {0, kCornerY},
               {1, 1, 1, 0.8f});
    return modes->GetComponent<Button>();
}

}  // namespace

void BuildHomeScene() {
    HomeManager* home = BuildController();
    BuildIdentity();
    GameObject* canvas = GameObject::Create("UICanvas");
    canvas->rectTransform().StretchToParent();
    home::BuildMeadow(canvas);
    BuildHeader(canvas, home);
    Button* modes = BuildButtons(canvas, home);
    BuildTopBar(canvas, home);

    modes->onClick.front().target = home::BuildMultiplayerPopup(canvas, home);
    home::BuildHelpPopup(canvas, home);
    home::BuildSettingsPopup(canvas, home);
    home::BuildProfilePopup(canvas, home);
    const kit::PopupParts store = kit::Popup("Store", canvas, "Sheep Store", {640, 1000});
    home->storePop = store.root;
    home::BuildStorePopup(store.root, home);
    home::BuildLoginPopups(canvas, home);
    home::BuildPromptSlot(canvas, home);
    home::BuildLoadingOverlay(canvas, home);
    home::BuildMatchmakingScreen(canvas, home);
    // In the top strip between the corner buttons, clear of the game's title below it.
    mainscene::BuildNoNetAlert(canvas, 556);
}

}  // namespace wl
