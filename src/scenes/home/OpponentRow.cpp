/*
 * Builds the settings row that flips the opponent kind. The choice is not kept in the row: the
 * caption and the tap both ask MatchOpponentKind() afresh, and a tap writes only the saved
 * preference.
 */
#include "scenes/home/OpponentRow.h"

#include "art/HomeArt.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchOpponent.h"
#include "scenes/UiKit.h"

namespace wl::home {

OpponentRow::OpponentRow() {
    // BuildOpponentRow binds the button by this same name.
    RegisterMethod("OnOpponent", [this] { Switch(); });
}

const char* OpponentRow::ShownChoice() { return MatchOpponentKind() == OpponentKind::Clever ? "Clever" : "Classic"; }

void OpponentRow::Update() {
    // Read every frame: the settings file or a remote value may decide before the player does.
    if (Text* text = caption.get()) text->text = std::string("Opponent: ") + ShownChoice();
}

void OpponentRow::Switch() {
    // Any kind other than Clever is captioned "Classic" and flips to Clever; Clever flips to
    // Mirror, whose caption is "Classic".
    const bool clever = MatchOpponentKind() == OpponentKind::Clever;
    PlayerPrefs::SetString(kOpponentPreference, OpponentKindName(clever ? OpponentKind::Mirror : OpponentKind::Clever));
    PlayerPrefs::Save();
    Update();
}

void BuildOpponentRow(GameObject* rows) {
    GameObject* holder = kit::Box("OpponentHolder", rows, {500, 100}, {0, 0});
    auto* row = holder->AddComponent<OpponentRow>();
    GameObject* button = kit::WideButton(holder, "Opponent", {500, 100}, {0, 0}, kit::kGo, "Opponent: Classic",
                                         art::IconPlayers(), row, "OnOpponent");
    if (GameObject* label = button->Find("Text")) row->caption = label->GetComponent<Text>();
    row->Update();
}

}  // namespace wl::home
