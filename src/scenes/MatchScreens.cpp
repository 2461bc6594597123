#include "scenes/MatchScreens.h"
#include "scenes/leaderboard/LeaderboardScreen.h"

#include <string>

#include "art/Pictures.h"
#include "art/Sounds.h"
#include "battle/GlobalValue.h"
#include "battle/UIManager.h"
#include "frontend/SigninSampleScript.h"
#include "frontend/ToastMessage.h"
#include "frontend/infoGetter.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/GhostHeader.h"
#include "scenes/GhostIdentity.h"
#include "scenes/MainParts.h"

namespace wl {

namespace {

using namespace mainscene;

constexpr const char* kEmojiPath = "MatchEmoji";
constexpr int kEmojiCount = 6;

// The palette of the screens: dark plum ink on cream, one colour per kind of action.
constexpr Color kInk{0.23f, 0.16f, 0.25f, 1};
constexpr Color kMutedInk{0.45f, 0.40f, 0.50f, 1};
constexpr Color kCream{1, 0.976f, 0.933f, 1};
constexpr Color kLilac{0.93f, 0.92f, 0.965f, 1};
constexpr Color kShade{0.08f, 0.05f, 0.12f, 0.72f};
constexpr Color kGo{0.35f, 0.77f, 0.40f, 1};       // resume, play again, watch
constexpr Color kCalm{0.29f, 0.56f, 0.89f, 1};     // sound, home, stay
constexpr Color kDanger{0.91f, 0.36f, 0.36f, 1};   // leave
constexpr Color kNeutral{0.80f, 0.78f, 0.84f, 1};  // no thanks

// --- small behaviours of the layout ----------------------------------------------------------

// Shows the sound switch's state on its button.
class SoundIcon : public Component {
    WL_COMPONENT(SoundIcon)
public:
    void Update() override {
        if (auto* image = GetComponent<Image>()) image->sprite = GlobalValue::isSound ? on_ : off_;
    }

private:
    SpriteRef on_ = art::IconSoundOn();
    SpriteRef off_ = art::IconSoundOff();
};

// Grows a panel into place each time its popup opens.
class PopIn : public Component {
    WL_COMPONENT(PopIn)
public:
    void OnEnable() override {
        rectTransform().localScale = {0.85f, 0.85f, 1};
        Tweens::Scale(gameObject(), {1, 1, 1}, 0.22f)->SetEase(Ease::OutBack)->SetUpdate(true);
    }
};

// The pause panel's leave confirmation: opened from the panel, closed whenever the panel opens
// again. Says what leaving costs in the current mode.
class QuitConfirm : public Component {
    WL_COMPONENT(QuitConfirm)
public:
    QuitConfirm() {
        RegisterMethod("OpenQuitConfirm", [this] { Show(true); });
        RegisterMethod("CloseQuitConfirm", [this] { Show(false); });
    }
    Ref<GameObject> popup;
    Ref<Text> note;
    void OnEnable() override {
        if (GameObject* pop = popup.get()) pop->SetActive(false);
    }

private:
    void Show(bool open) {
        if (UIManager* ui = UIManager::instance.get(); ui && ui->au) ui->au->Play();
        if (Text* text = note.get())
            text->text =
                infoGetter::isGuest ? "This guest match will not be counted." : "Leaving now counts as a loss.";
        if (GameObject* pop = popup.get()) pop->SetActive(open);
    }
};

// --- widgets -----------------------------------------------------------------------------------

using kit::AsName;
using kit::AsNumber;
using kit::CoverWith;
using kit::Label;

Image* Panel(GameObject* object, Color tint) {
    Image* image = Picture(object, art::PanelBack(), tint);
    image->preserveAspect = false;
    return image;
}

// A full-screen dim layer that catches every press, so nothing below it reacts.
GameObject* Overlay(const std::string& name, GameObject* parent) {
    GameObject* overlay = GameObject::Create(name, parent);
    overlay->rectTransform().StretchToParent();
    Picture(overlay, art::SolidWhite(), kShade)->preserveAspect = false;
    overlay->GetComponent<Image>()->raycastTarget = true;
    return overlay;
}

Button* Pressable(GameObject* object, Component* target, const std::string& method) {
    return object->AddComponent<Button>()->Bind(target, method);
}

// A wide button with a caption (and an icon at its left when given).
GameObject* WideButton(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, Color tint,
                       const std::string& caption, const SpriteRef& icon, Component* target,
                       const std::string& method) {
    GameObject* button = Box(name, parent, size, position);
    Picture(button, art::ButtonBack(), tint)->preserveAspect = false;
    Pressable(button, target, method);
    const float iconSide = size.y * 0.5f;
    const float shift = icon ? iconSide * 0.6f : 0;
    if (icon) Picture(Box("Icon", button, {iconSide, iconSide}, {-size.x / 2 + iconSide * 1.1f, 4}), icon);
    Text* text = Label(button, "Text", caption, static_cast<int>(size.y * 0.36f), {size.x - shift * 2, size.y},
                       {shift, 4}, Color::White(), true);
    text->gameObject()->AddComponent<Outline>()->effectColor = {0, 0, 0, 0.25f};
    return button;
}

// A round button with an icon.
GameObject* RoundButton(GameObject* parent, const std::string& name, float side, Vector2 position, Color tint,
                        const SpriteRef& icon, Component* target, const std::string& method) {
    GameObject* button = Box(name, parent, {side, side}, position);
    Picture(button, art::RoundButton(), tint);
    Pressable(button, target, method);
    Picture(Box("Icon", button, {side * 0.5f, side * 0.5f}, {0, side * 0.04f}), icon);
    return button;
}

// --- sounds ------------------------------------------------------------------------------------

AudioSource* ClipSource(GameObject* object, const AudioClipRef& clip) {
    auto* source = object->GetComponent<AudioSource>();
    if (!source) source = object->AddComponent<AudioSource>();
    if (!source->clip) source->clip = clip;
    return source;
}

// The click sound on the controller's object, the reward sound on its child 0, the error sound
// beside it, and the milestone sound on the match-state object.
void WireSounds(UIManager& ui) {
    GameObject* own = ui.gameObject();
    ClipSource(own, art::ClipClick());
    GameObject* reward = GameObject::Create("RewardSound", own);
    reward->SetAsFirstSibling();
    ClipSource(reward, art::ClipReward());
    ui.naSource = ClipSource(GameObject::Create("ErrorSound", own), art::ClipError());
    if (GameObject* match = Engine::Current().Find("GameManager")) ClipSource(match, art::ClipMilestone());
}

// --- the match header and the identities -------------------------------------------------------

// A header block in a HUD strip's left end: avatar at the left, name beside it. The player's
// avatar sits in a holder of its own, so its name is one level further up than the opponent's.
void BuildProfile(GameObject* canvas, const std::string& blockName, const std::string& imageName, float y) {
    GameObject* block = Box(blockName, canvas, {144, 64}, {-288, y});
    const bool framed = imageName == "selfProfile";
    GameObject* slot = framed ? Box("AvatarSlot", block, {50, 50}, {-44, 0}) : block;
    GameObject* avatar = Box(imageName, slot, {50, 50}, framed ? Vector2{0, 0} : Vector2{-44, 0});
    Picture(avatar, nullptr);
    avatar->AddComponent<Outline>()->effectDistance = {2, 2};
    avatar->GetComponent<Outline>()->effectColor = {1, 1, 1, 0.9f};
    GameObject* row = Box("NameRow", block, {106, 60}, {31, 0});
    Text* name = AsName(Label(row, "Name", "", 14, {106, 60}, {0, 0}, Color::White(), true));
    name->alignment = TextAnchor::MiddleLeft;
    // Readable over the strip and over the meadow alike.
    name->gameObject()->AddComponent<Outline>()->effectColor = {0.1f, 0.05f, 0.15f, 0.8f};
    // A ghost match's real opponent (other matches build none of it, so their scenes stay as they were): their flag on
    // the avatar's corner, their record under the name.
    if (framed || !GhostIdentity::Shown()) return;
    auto* ghost = block->AddComponent<GhostHeader>();
    ghost->name = name;
    GameObject* flag = Box("Flag", block, {28, 21}, {-26, -20});
    ghost->flag = Picture(flag, nullptr);
    flag->SetActive(false);
    ghost->record = Label(block, "Record", "", 12, {106, 20}, {31, -34}, Color::White(), true);
    ghost->record->alignment = TextAnchor::MiddleLeft;
    ghost->record->gameObject()->SetActive(false);
}

void BuildIdentity(GameObject* canvas) {
    GameObject* holder = GameObject::Create("infoGetter", canvas);
    auto* info = holder->AddComponent<infoGetter>();
    info->EnemySprites = art::CandidateAvatars();
    info->defaultPlayer = art::AvatarDefaultPlayer();
    info->defaultEnemy = art::AvatarDefaultEnemy();
    // The player's identity as the match knows it; held here, shown by the header. A signed-in
    // player's own picture comes along from the home screen.
    const SpriteRef signedIn = SigninSampleScript::signedInPicture;
    Image* avatar = Picture(holder, signedIn ? signedIn : info->defaultPlayer);
    avatar->set_enabled(false);
    Text* name = Label(holder, "Name", PlayerPrefs::GetString("avatarName"), 20, {200, 40}, {0, 0});
    name->set_enabled(false);
    GameObject::Create("ToastMessage", canvas)->AddComponent<ToastMessage>();
}

// --- in-match controls -------------------------------------------------------------------------

void RegisterEmojiTemplate() {
    Engine::Current().RegisterPrefab(kEmojiPath, [](GameObject* parent) {
        GameObject* emoji = Box("Emoji", parent, {110, 110}, {0, 0});
        Image* image = Picture(emoji, art::Emoji(0));
        // Drifts up a little and fades out just before it is removed.
        Tweens::LocalMoveY(emoji, 60, UIManager::kEmojiSeconds);
        Tweens::Fade(image, 0, 0.4f)->SetDelay(UIManager::kEmojiSeconds - 0.45f);
        return emoji;
    });
}

void BuildEmojis(GameObject* canvas, UIManager& ui) {
    RegisterEmojiTemplate();
    ui.emoji = Resources::Load(kEmojiPath);
    for (int i = 0; i < kEmojiCount; ++i) ui.emojiSprite.push_back(art::Emoji(i));
    ui.emojiParent = Box("EmojiParent", canvas, {110, 110}, {0, -370});
    Box("EnemyEmojiContainer", canvas, {110, 110}, {0, 370});

    GameObject* emotions = Box("Emotions", canvas, {70, 6 * 64 + 14}, {321, -470 + 2.5f * 64});
    Panel(emotions, {0.1f, 0.07f, 0.14f, 0.45f});
    for (int i = 0; i < kEmojiCount; ++i) {
        GameObject* button =
            Box("Emoji" + std::to_string(i), emotions, {58, 58}, {0, (static_cast<float>(i) - 2.5f) * 64});
        Picture(button, art::Emoji(i));
        button->AddComponent<Button>()->Bind(&ui, "OnEmojiShow", i);
    }
}

void BuildWaitingPopup(GameObject* canvas, UIManager& ui) {
    GameObject* pop = Box("waitrPop", canvas, {480, 84}, {0, 330});
    Panel(pop, {0.1f, 0.07f, 0.14f, 0.8f});
    GameObject* spinner = Box("Spinner", pop, {44, 44}, {-196, 0});
    Picture(spinner, art::IconRestart());
    Tweens::Rotate(spinner, -360, 1.2f)->SetLoops(-1)->SetEase(Ease::Linear);
    Label(pop, "Text", "Waiting for opponent...", 25, {400, 60}, {26, 0}, Color::White(), true);
    pop->SetActive(false);
    ui.waitrPop = pop;
}

// --- pause panel -------------------------------------------------------------------------------

// A match against the computer waits while the player is away; an online-presented one goes on,
// as a live opponent would.
bool HoldsInGuestMatch() { return infoGetter::isGuest; }

GameObject* BuildQuitConfirm(GameObject* pause, UIManager& ui, QuitConfirm& confirm) {
    GameObject* pop = Overlay("QuitConfirm", pause);
    GameObject* panel = Box("Panel", pop, {500, 380}, {0, 20});
    Panel(panel, kCream);
    panel->AddComponent<PopIn>();
    Label(panel, "Title", "Leave the match?", 40, {460, 60}, {0, 120}, kInk, true);
    confirm.note = Label(panel, "Note", "", 26, {440, 70}, {0, 40}, kMutedInk);
    WideButton(panel, "Leave", {200, 90}, {-110, -100}, kDanger, "Leave", nullptr, &ui, "yesStop");
    CoverWith(pop,
              WideButton(panel, "Stay", {200, 90}, {110, -100}, kCalm, "Stay", nullptr, &confirm, "CloseQuitConfirm"),
              HoldsInGuestMatch);
    pop->SetActive(false);
    return pop;
}

void BuildPausePanel(GameObject* canvas, UIManager& ui) {
    RoundButton(canvas, "PauseButton", 66, {-321, 515}, kCalm, art::IconPause(), &ui, "OnPauseClick");

    GameObject* pause = Overlay("pauseCan", canvas);
    auto* confirm = pause->AddComponent<QuitConfirm>();
    GameObject* panel = Box("Panel", pause, {520, 560}, {0, 20});
    Panel(panel, kCream);
    panel->AddComponent<PopIn>();
    Label(panel, "Title", "Paused", 60, {460, 80}, {0, 190}, kInk, true);
    // Only a match against the computer waits; a live opponent would not.
    Label(panel, "LiveNote", "Your opponent plays on", 24, {460, 36}, {0, 136}, kMutedInk)
        ->gameObject()
        ->SetActive(!infoGetter::isGuest);
    CoverWith(pause,
              WideButton(panel, "Resume", {380, 104}, {0, 60}, kGo, "Resume", art::IconPlay(), &ui, "OnResumeClick"),
              HoldsInGuestMatch);
    GameObject* sound = RoundButton(panel, "Sound", 104, {-95, -90}, kCalm, art::IconSoundOn(), &ui, "onsound");
    sound->GetChild(0)->AddComponent<SoundIcon>();
    RoundButton(panel, "Leave", 104, {95, -90}, kDanger, art::IconHome(), confirm, "OpenQuitConfirm");
    Label(panel, "SoundLabel", "Sound", 24, {160, 36}, {-95, -170}, kMutedInk, true);
    Label(panel, "LeaveLabel", "Leave", 24, {160, 36}, {95, -170}, kMutedInk, true);
    confirm->popup = BuildQuitConfirm(pause, ui, *confirm);
    pause->SetActive(false);
    ui.pauseCan = pause;
}

// --- extra-life offer --------------------------------------------------------------------------

// The bar that shows the life left (child 0 → 0 → 0: its fill first, then the percentage).
void BuildLifeBox(GameObject* panel) {
    GameObject* box = Box("LifeBox", panel, {460, 90}, {0, 95});
    GameObject* bar = Box("Bar", box, {360, 44}, {30, 0});
    Picture(bar, art::LifeBarBack())->preserveAspect = false;
    GameObject* fill = Box("Fill", bar, {360, 44}, {0, 0});
    Image* image = Picture(fill, art::LifeBarFill(false));
    image->preserveAspect = false;
    image->type = Image::Type::Filled;
    image->fillMethod = FillMethod::Horizontal;
    Text* percent = Label(bar, "Percent", "", 26, {360, 44}, {0, 0}, Color::White(), true);
    percent->gameObject()->AddComponent<Outline>()->effectColor = {0.1f, 0.05f, 0.15f, 0.9f};
    Picture(Box("Heart", box, {76, 76}, {-195, 0}), art::IconHeart());
}

void BuildLifeOffer(GameObject* canvas, UIManager& ui) {
    GameObject* pop = Overlay("askLifePop", canvas);
    GameObject* panel = Box("Panel", pop, {580, 620}, {0, 10});
    Panel(panel, kCream);
    panel->AddComponent<PopIn>();
    BuildLifeBox(panel);
    Label(panel, "Title", "Extra life!", 56, {520, 80}, {0, 225}, kInk, true);
    Label(panel, "Text", "Watch a short video\nand get +20 life.", 30, {500, 90}, {0, -20}, kMutedInk);
    WideButton(panel, "Watch", {390, 104}, {0, -140}, kGo, "Watch", art::IconVideo(), &ui, "onLifeAd");
    CoverWith(pop,
              WideButton(panel, "NoThanks", {260, 64}, {0, -250}, kNeutral, "No thanks", nullptr, &ui, "onNothanks"),
              HoldsInGuestMatch);
    pop->SetActive(false);
    ui.askLifePop = pop;
}

// --- result screens ----------------------------------------------------------------------------

struct RecordTexts {
    Ref<Text> wins;
    Ref<Text> losses;
};

// Two numbers with their captions; the numbers are what the controller fills.
RecordTexts BuildRecord(GameObject* block) {
    GameObject* record = Box("Record", block, {230, 76}, {0, -122});
    RecordTexts texts;
    texts.wins = AsNumber(Label(record, "Wins", "0", 34, {110, 44}, {-58, -12}, kInk, true));
    texts.losses = AsNumber(Label(record, "Losses", "0", 34, {110, 44}, {58, -12}, kInk, true));
    Label(record, "WinsLabel", "WINS", 17, {110, 24}, {-58, 24}, kMutedInk, true);
    Label(record, "LossesLabel", "LOSSES", 17, {110, 24}, {58, 24}, kMutedInk, true);
    return texts;
}

// A side's card: avatar (the player's inside a holder), name plate, record.
RecordTexts BuildSideBlock(GameObject* panel, const std::string& name, float x, Color card, bool player) {
    GameObject* block = Box(name, panel, {262, 350}, {x, -70});
    Panel(block, card);
    GameObject* slot = player ? Box("AvatarSlot", block, {150, 150}, {0, 72}) : block;
    GameObject* avatar = Box("Avatar", slot, {150, 150}, player ? Vector2{0, 0} : Vector2{0, 72});
    Picture(avatar, nullptr);
    auto* rim = avatar->AddComponent<Outline>();
    rim->effectColor = Color::White();
    rim->effectDistance = {5, 5};
    GameObject* plate = Box("NamePlate", block, {240, 50}, {0, -40});
    Panel(plate, {kInk.r, kInk.g, kInk.b, 0.88f});
    AsName(Label(plate, "Name", "", 22, {230, 50}, {0, 0}, Color::White(), true));
    return BuildRecord(block);
}

// Where a result screen and its numbers go in the controller.
struct ResultFields {
    Ref<GameObject> UIManager::*screen;
    Ref<Text> UIManager::*playerWin;
    Ref<Text> UIManager::*playerLoose;
    Ref<Text> UIManager::*enemyWin;
    Ref<Text> UIManager::*enemyLoose;
    Ref<Text> UIManager::*ratio;
    Ref<Text> UIManager::*battle;
};
constexpr ResultFields kWinFields{&UIManager::winCanvas,  &UIManager::WPlayerWin,  &UIManager::WPlayerLoose,
                                  &UIManager::WWEnemyWin, &UIManager::WEnemyLoose, &UIManager::WRatio,
                                  &UIManager::WBattleText};
constexpr ResultFields kLooseFields{&UIManager::looseCanvas, &UIManager::LPlayerWin,  &UIManager::LPlayerLoose,
                                    &UIManager::LEnemyWin,   &UIManager::LEnemyLoose, &UIManager::LRatio,
                                    &UIManager::LBattleText};

// Panel children: 0 ribbon, 1 summary, 2 the player's card, 3 the opponent's card, 4 "VS", 5 buttons,
// 6 the match again (below the panel, clear of the buttons the result screen always had).
void BuildResultScreen(GameObject* canvas, UIManager& ui, bool win, const ResultFields& fields) {
    GameObject* screen = Overlay(win ? "WinCanvas" : "LooseCanvas", canvas);
    GameObject* panel = Box("Panel", screen, {640, 880}, {0, 0});
    Panel(panel, win ? kCream : kLilac);
    panel->AddComponent<PopIn>();

    GameObject* ribbon = Box("Ribbon", panel, {520, 195}, {0, 420});
    Picture(ribbon, art::Ribbon(win))->preserveAspect = false;
    Label(ribbon, "Title", win ? "VICTORY" : "DEFEAT", 52, {440, 80}, {0, 12}, Color::White(), true)
        ->gameObject()
        ->AddComponent<Outline>()
        ->effectColor = {0.1f, 0.05f, 0.15f, 0.6f};

    GameObject* summary = Box("Summary", panel, {600, 210}, {0, 222});
    Picture(Box("Badge", summary, {112, 112}, {0, 45}), win ? art::Trophy() : art::Emoji(1));
    ui.*fields.ratio = Label(summary, "Ratio", "", 44, {260, 56}, {0, -42}, kInk, true);
    Label(summary, "WinsSide", "WINS", 18, {120, 30}, {-170, -42}, kMutedInk, true);
    Label(summary, "LossesSide", "LOSSES", 18, {120, 30}, {170, -42}, kMutedInk, true);
    ui.*fields.battle = Label(summary, "Battle", "", 26, {400, 36}, {0, -88}, kMutedInk, true);

    const RecordTexts player = BuildSideBlock(panel, "PlayerBlock", -150, {0.87f, 0.93f, 1, 1}, true);
    const RecordTexts enemy = BuildSideBlock(panel, "EnemyBlock", 150, {1, 0.9f, 0.89f, 1}, false);
    ui.*fields.playerWin = player.wins;
    ui.*fields.playerLoose = player.losses;
    ui.*fields.enemyWin = enemy.wins;
    ui.*fields.enemyLoose = enemy.losses;
    Label(panel, "VS", "VS", 40, {80, 60}, {0, -10}, kInk, true);

    GameObject* buttons = Box("Buttons", panel, {600, 120}, {0, -350});
    RoundButton(buttons, "Home", 116, {-185, 0}, kCalm, art::IconHome(), &ui, win ? "OnHomeClick" : "OnBackClick");
    WideButton(buttons, "Restart", {340, 112}, {60, 0}, kGo, "Play again", art::IconRestart(), &ui, "OnRestartClick");
    WideButton(panel, "Replay", {240, 72}, {0, -500}, kNeutral, "Replay", art::IconPlay(), &ui, "OnReplayClick");
    screen->SetActive(false);
    ui.*fields.screen = screen;
}

void BuildResultScreens(GameObject* canvas, UIManager& ui) {
    BuildResultScreen(canvas, ui, true, kWinFields);
    BuildResultScreen(canvas, ui, false, kLooseFields);
}

}  // namespace

void BuildMatchScreens(GameObject* canvas, UIManager* ui) {
    WireSounds(*ui);
    BuildProfile(canvas, "EnemyHeader", "EnemyProfile", 606);
    BuildProfile(canvas, "PlayerHeader", "selfProfile", -606);
    BuildIdentity(canvas);
    BuildEmojis(canvas, *ui);
    BuildWaitingPopup(canvas, *ui);
    BuildLifeOffer(canvas, *ui);
    BuildPausePanel(canvas, *ui);
    BuildResultScreens(canvas, *ui);
    BuildMotivationPopup(canvas);
}

}  // namespace wl
