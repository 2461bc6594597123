#include "frontend/infoGetter.h"

#include "battle/UIManager.h"
#include "frontend/Utils_.h"
#include "frontend/prepareMAnager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"

namespace wl {

namespace {

constexpr const char* kEnemyChangeKey = "EnemyChange";
constexpr const char* kAvatarNameKey = "avatarName";

void SetProfile(const std::string& profileName, const SpriteRef& picture, const std::string& name) {
    if (Image* image = ProfileImage(profileName)) image->sprite = picture;
    if (Text* text = ProfileName(profileName)) text->text = name;
}

bool HasPicture(const std::string& profileName) {
    const Image* image = ProfileImage(profileName);
    return image && image->sprite;
}

void HideWaitingPopup() {
    if (UIManager* ui = UIManager::instance.get())
        if (GameObject* pop = ui->waitrPop.get()) pop->SetActive(false);
}

}  // namespace

Image* ProfileImage(const std::string& profileName) {
    GameObject* profile = Engine::Current().Find(profileName);
    return profile ? profile->GetComponent<Image>() : nullptr;
}

Text* ProfileName(const std::string& profileName) {
    GameObject* profile = Engine::Current().Find(profileName);
    if (!profile) return nullptr;
    // The opponent's name sits beside its avatar; the player's avatar is framed one level deeper.
    GameObject* block =
        profileName == "selfProfile" && profile->parent() ? profile->parent()->parent() : profile->parent();
    GameObject* row = block ? block->GetChild(1) : nullptr;
    GameObject* label = row ? row->GetChild(0) : nullptr;
    return label ? label->GetComponent<Text>() : nullptr;
}

infoGetter::infoGetter() {
    RegisterMethod("getInfo", [this] { getInfo(); });
}

bool infoGetter::EnemyUnfixed() {
    // A process that starts straight in the match may find the mark of an earlier run without
    // the identity it stood for; that opponent is then fixed anew.
    return PlayerPrefs::GetString(kEnemyChangeKey).empty() || !StaticEnemySprite || enemyName.empty();
}

void infoGetter::FixEnemy(const SpriteRef& picture, const std::string& name) {
    SetProfile("EnemyProfile", picture, name);
    SettleEnemy(picture, name);
}

void infoGetter::SettleEnemy(const SpriteRef& picture, const std::string& name) {
    enemyName = name;
    StaticEnemySprite = picture;
    PlayerPrefs::SetString(kEnemyChangeKey, "Changed");
}

SpriteRef infoGetter::PickedEnemy() const {
    if (prepareMAnager::sDp) return prepareMAnager::sDp;
    if (EnemySprites.empty()) return defaultEnemy;
    return EnemySprites[static_cast<size_t>(Random::Range(0, static_cast<int>(EnemySprites.size())))];
}

void infoGetter::enemyGetWait() {
    SetProfile("EnemyProfile", defaultEnemy, "Opponent..");
    // The opponent the matchmaking screen showed is this match's from its first frame, though the
    // header reveals it only later: a result before the reveal (a quit in the first second) is
    // recorded against it, not against the opponent of the previous home visit.
    if (EnemyUnfixed() && prepareMAnager::sDp) SettleEnemy(prepareMAnager::sDp, prepareMAnager::sDp->name);
    if (!HasPicture("selfProfile")) ShowOwnProfile();
    Invoke("getInfo", Random::Range(2.2f, 3.2f));
}

void infoGetter::getInfo() {
    HideWaitingPopup();
    if (EnemyUnfixed()) {
        const SpriteRef picked = PickedEnemy();
        FixEnemy(picked, picked ? picked->name : std::string());
        return;
    }
    enemyName = StaticEnemySprite->name;
    SetProfile("EnemyProfile", StaticEnemySprite, enemyName);
}

void infoGetter::getOnGuest() {
    HideWaitingPopup();
    if (EnemyUnfixed())
        FixEnemy(defaultEnemy, "Guest" + std::to_string(Random::Range(kGuestNumberMin, kGuestNumberEnd)));
    else
        SetProfile("EnemyProfile", StaticEnemySprite, enemyName);
    if (HasPicture("selfProfile")) return;
    // The header is built without a picture, so that alone never tells whether the player has an
    // avatar: a signed-in player has one, and keeps it and the stored name in a guest match too.
    if (PlayerPrefs::GetInt(Utils_::LOGGED) != Utils_::NONE) {
        ShowOwnProfile();
        return;
    }
    PlayerPrefs::SetString(kAvatarNameKey, kGuestPlayerName);
    SetProfile("selfProfile", defaultPlayer, PlayerPrefs::GetString(kAvatarNameKey));
}

void infoGetter::ShowOwnProfile() const {
    const Image* own = GetComponent<Image>();
    SetProfile("selfProfile", own ? own->sprite : nullptr, PlayerPrefs::GetString(kAvatarNameKey));
}

}  // namespace wl
