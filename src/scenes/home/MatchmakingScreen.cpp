/*
 * Builds the hidden screen shown while an opponent is sought: two cards side by side, a VS badge
 * between them and a banner for the moment one is found. BuildMatchmakingScreen creates the root
 * and its components first, because the player's card stores its picture and name straight into
 * prepareMAnager. The opponent's card gets no such pointers, so its parts are told apart by child
 * position or name, and the order of creation is part of the layout. The finished root ends up,
 * switched off, in HomeManager's prepareCan.
 */
#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "art/Sounds.h"
#include "frontend/HomeManager.h"
#include "frontend/prepareMAnager.h"
#include "frontend/rotator.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchReactions.h"
#include "scenes/UiKit.h"
#include "scenes/home/GhostFinder.h"
#include "scenes/home/HomeParts.h"

namespace wl::home {

namespace {

constexpr Vector2 kPanel{300, 560};
constexpr Color kPlayerCard{0.87f, 0.93f, 1, 1};
constexpr Color kEnemyCard{1, 0.9f, 0.89f, 1};

// A side's record: child 0 the wins, child 1 the losses, then their captions.
void BuildRecord(GameObject* panel) {
    GameObject* record = kit::Box("Record", panel, {260, 110}, {0, -190});
    kit::Panel(record, {1, 1, 1, 0.7f});
    // Both counts start as a dash, so a record not filled in yet does not read as zero.
    kit::AsNumber(kit::Label(record, "Wins", "-", kit::kHeadingFont, {120, 50}, {-62, -14}, kit::kInk, true));
    kit::AsNumber(kit::Label(record, "Losses", "-", kit::kHeadingFont, {120, 50}, {62, -14}, kit::kInk, true));
    kit::Label(record, "WinsLabel", "WINS", kit::kSmallFont - 4, {120, 28}, {-62, 30}, kit::kMutedInk, true);
    kit::Label(record, "LossesLabel", "LOSSES", kit::kSmallFont - 4, {120, 28}, {62, 30}, kit::kMutedInk, true);
}

// The plate and its text share one object, so switching off the returned text's object hides the
// dark plate along with the name.
Text* BuildName(GameObject* panel) {
    GameObject* plate = kit::Box("Name", panel, {270, 56}, {0, -60});
    kit::Panel(plate, {kit::kInk.r, kit::kInk.g, kit::kInk.b, 0.88f});
    Text* name = plate->AddComponent<Text>();
    name->fontSize = kit::kSmallFont + 2;
    name->bold = true;
    name->color = Color::White();
    return name;
}

// Child 0 the avatar's frame (its child 0 the picture), 1 the name, 2 the record.
void BuildPlayerPanel(GameObject* board, prepareMAnager* screen) {
    // With a width of 300, this card spans -315 to -15 and the opponent's 15 to 315, which leaves
    // a gap of 30 in the middle of the 680 wide board.
    GameObject* panel = kit::Box("PlayerPanel", board, kPanel, {-165, 0});
    kit::Panel(panel, kPlayerCard);
    GameObject* frame = kit::Box("AvatarFrame", panel, {172, 172}, {0, 124});
    kit::Panel(frame, kit::kCalm);
    screen->playerDp = kit::Box("Avatar", frame, {156, 156}, {0, 0});
    kit::Picture(screen->playerDp.get(), art::AvatarDefaultPlayer());
    screen->playerName = BuildName(panel)->gameObject();
    BuildRecord(panel);
    kit::Label(panel, "Side", "YOU", kit::kSmallFont, {200, 30}, {0, 245}, kit::kCalm, true);
}

// Child 0 the avatar picture (its child 1 the searching overlay), 1 the name (shown once found),
// 2 the record, 3 the searching label (hidden once found).
void BuildEnemyPanel(GameObject* board) {
    GameObject* panel = kit::Box("EnemyPanel", board, kPanel, {165, 0});
    kit::Panel(panel, kEnemyCard);
    GameObject* avatar = kit::Box("Avatar", panel, {156, 156}, {0, 124});
    kit::Picture(avatar, art::AvatarDefaultEnemy());
    // An outline in place of the player's separate frame keeps the picture itself as child 0; its
    // reach of 8 matches the rim that 156 leaves inside 172.
    auto* rim = avatar->AddComponent<Outline>();
    rim->effectColor = kit::kDanger;
    rim->effectDistance = {8, 8};
    // The shine comes before the overlay because the overlay has to be child 1.
    kit::Picture(kit::Box("Shine", avatar, {156, 40}, {0, 58}), art::SolidWhite(), {1, 1, 1, 0.12f});
    GameObject* searching = kit::Box("Searching", avatar, {156, 156}, {0, 0});
    kit::Picture(searching, art::SolidWhite(), {0.1f, 0.06f, 0.14f, 0.55f});
    kit::Spinner(searching, "Spinner", 84, {0, 0});
    searching->SetActive(false);
    // A hidden object still holds its place among the children, so the name remains child 1. The
    // searching label has the same size and position, so one can replace the other in place.
    BuildName(panel)->gameObject()->SetActive(false);
    BuildRecord(panel);
    kit::Label(panel, "SearchingLabel", "Searching...", kit::kSmallFont + 2, {270, 56}, {0, -60}, kit::kMutedInk, true);
    kit::Label(panel, "Side", "OPPONENT", kit::kSmallFont, {200, 30}, {0, 245}, kit::kDanger, true);
}

// The VS badge between the cards; it pops when the opponent is found.
void BuildMiddle(GameObject* screen) {
    GameObject* middle = kit::Box("middleObj", screen, {120, 120}, {0, 0});
    kit::Picture(middle, art::RoundButton(), kit::kSun);
    kit::Label(middle, "VS", "VS", kit::kHeadingFont, {100, 60}, {0, 4}, Color::White(), true)
        ->gameObject()
        ->AddComponent<Outline>()
        ->effectColor = {0.1f, 0.05f, 0.15f, 0.6f};
    // The trigger is matched by this exact string, so whoever fires it must use the same spelling.
    middle->AddComponent<Animator>()->OnTrigger("aftrAnim", reactions::Pop(*middle, 0.35f));
}

}  // namespace

void BuildMatchmakingScreen(GameObject* canvas, HomeManager* home) {
    GameObject* root = kit::Box("prepareCan", canvas, {0, 0});
    root->rectTransform().StretchToParent();
    auto* source = root->AddComponent<AudioSource>();
    source->clip = art::ClipMilestone();
    auto* screen = root->AddComponent<prepareMAnager>();
    root->AddComponent<GhostFinder>();
    screen->countDown = art::ClipCountDown();
    screen->aferMAtchClip = art::ClipAfterMatch();

    GameObject* backdrop = kit::Overlay("Backdrop", root);  // child 0
    backdrop->GetComponent<Image>()->color = {0.17f, 0.11f, 0.25f, 1};
    // The rays and the title hang under the backdrop, so they take none of the root's numbered
    // places.
    GameObject* rays = kit::Box("Rays", backdrop, {1300, 1300}, {0, 20});
    kit::Picture(rays, art::NiceBurst(), {0.75f, 0.6f, 1, 0.10f});
    rays->AddComponent<rotator>();
    kit::Title(backdrop, "Matchmaking", {0, 470}, kit::kTitleFont);

    GameObject* holder = kit::Box("BoardHolder", root, {680, 600}, {0, 20});  // child 1
    GameObject* board = kit::Box("Board", holder, {680, 600}, {0, 0});
    BuildPlayerPanel(board, screen);
    BuildEnemyPanel(board);

    GameObject* found = kit::Box("Found", root, {560, 150}, {0, -420});  // child 2
    kit::Panel(found, kit::kGo);
    kit::Label(found, "Text", "Opponent found!", kit::kHeadingFont, {520, 60}, {0, 22}, Color::White(), true);
    kit::Label(found, "Hint", "Get ready...", kit::kSmallFont + 2, {520, 40}, {0, -34}, Color::White());
    found->SetActive(false);
    // Comes after the banner, so that it becomes child 3 and the banner keeps place 2.
    BuildMiddle(root);

    root->SetActive(false);
    home->prepareCan = root;
}

}  // namespace wl::home
