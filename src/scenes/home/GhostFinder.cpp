#include "scenes/home/GhostFinder.h"

#include "frontend/prepareMAnager.h"
#include "leaderboard/GhostStore.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchOpponent.h"

namespace wl::home {

namespace {

void SetTextAt(GameObject* root, const char* path, const std::string& line) {
    GameObject* object = root ? root->Find(path) : nullptr;
    if (Text* text = object ? object->GetComponent<Text>() : nullptr) text->text = line;
}

}  // namespace

void GhostFinder::OnEnable() {
    shown_ = false;
    GhostStore::Found().reset();
    if (MatchOpponentKind() != OpponentKind::Ghost) return;
    GhostStore::FetchOne([](std::optional<GhostOwner> owner) { GhostStore::Found() = std::move(owner); });
}

void GhostFinder::Update() {
    const prepareMAnager* screen = GetComponent<prepareMAnager>();
    const auto& found = GhostStore::Found();
    if (shown_ || !screen || !screen->isStop || !found || !found->entry) return;
    shown_ = true;
    // The found player as the leaderboard knows them: the name, and the score as their wins.
    GameObject* panel = gameObject()->Find("BoardHolder/Board/EnemyPanel");
    SetTextAt(panel, "Name", found->entry->username);
    SetTextAt(panel, "Record/Wins", std::to_string(found->entry->score));
}

}  // namespace wl::home
