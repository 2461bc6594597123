#include "scenes/home/GhostFinder.h"

#include "frontend/prepareMAnager.h"
#include "leaderboard/FetchDatabase.h"
#include "leaderboard/GhostStore.h"
#include "platform/ui/Graphic.h"
#include "scenes/GhostIdentity.h"
#include "scenes/MatchOpponent.h"
#include "scenes/UiKit.h"

namespace wl::home {

namespace {

void SetTextAt(GameObject* root, const char* path, const std::string& line) {
    GameObject* object = root ? root->Find(path) : nullptr;
    if (Text* text = object ? object->GetComponent<Text>() : nullptr) text->text = line;
}

// The avatar the search stopped on, named after the found player: the match's header, its result
// and the records kept per opponent all read the opponent's name from this picture.
SpriteRef NamedAfter(const SpriteRef& shown, const std::string& name) {
    auto named = shown ? std::make_shared<Sprite>(*shown) : std::make_shared<Sprite>();
    named->name = name;
    return named;
}

// The flag beside the avatar, made the first time a ghost's player is shown (other searches keep
// the panel as it was).
Image* FlagOn(GameObject* panel) {
    if (!panel) return nullptr;
    GameObject* flag = panel->Find("Flag");
    if (!flag) {
        flag = kit::Box("Flag", panel, {64, 48}, {104, 58});
        kit::Picture(flag, nullptr);
    }
    return flag->GetComponent<Image>();
}

}  // namespace

void GhostFinder::OnEnable() {
    shown_ = false;
    GhostStore::Found().reset();
    GhostIdentity::Shown().reset();
    if (MatchOpponentKind() != OpponentKind::Ghost) return;
    // A machine that never opened the leaderboard meets the seeded league's ghosts too; the seed
    // is queued before the read below, so the read sees it.
    if (FetchDatabase* store = FetchDatabase::Instance.get()) store->WantLeague();
    GhostStore::FetchOne([](std::optional<GhostOwner> owner) { GhostStore::Found() = std::move(owner); });
}

void GhostFinder::Update() {
    const prepareMAnager* screen = GetComponent<prepareMAnager>();
    const auto& found = GhostStore::Found();
    if (shown_ || !screen || !screen->isStop || !found || !found->entry) return;
    shown_ = true;
    // The found player as the leaderboard knows them: the name, the flag, and the score as their wins.
    const LeaderboardEntry& entry = *found->entry;
    GameObject* panel = gameObject()->Find("BoardHolder/Board/EnemyPanel");
    SetTextAt(panel, "Name", entry.username);
    SetTextAt(panel, "Record/Wins", std::to_string(entry.score));
    SetTextAt(panel, "Record/Losses", "-");
    GameObject* avatar = panel ? panel->Find("Avatar") : nullptr;
    if (Image* picture = avatar ? avatar->GetComponent<Image>() : nullptr) {
        picture->sprite = NamedAfter(picture->sprite, entry.username);
        prepareMAnager::sDp = picture->sprite;
    }
    ShowCountryFlag(FlagOn(panel), entry.CountryNumber);
    GhostIdentity::Shown() = GhostIdentity{entry.username, entry.CountryNumber, entry.score};
}

}  // namespace wl::home
