// The covering layer: what covers the screen takes the back key and the presses, and a cover that
// holds the game keeps the loaded scene still while the persistent one goes on.
#include <gtest/gtest.h>

#include "platform/anim/Tween.h"
#include "platform/core/Covering.h"
#include "platform/input/Input.h"
#include "platform/ui/UiFixture.h"

namespace wl::test {
namespace {

/// What game code sees: the back key, the raw pointer, and how much of its own time went by.
class GameSide : public Component {
    WL_COMPONENT(GameSide)
public:
    int backs = 0, presses = 0, updates = 0, fixedSteps = 0, invoked = 0, routineSteps = 0;
    GameSide() {
        RegisterMethod("Later", [this] { ++invoked; });
    }
    void Update() override {
        ++updates;
        backs += Input::GetKeyUp(KeyCode::Escape);
        presses += Input::GetMouseButtonDown(0);
    }
    void FixedUpdate() override { ++fixedSteps; }
    Routine Ticking() {
        for (;;) {
            co_await WaitSeconds{0.5f};
            ++routineSteps;
        }
    }
};

struct CoverScene {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    TweenSystem* tweens = engine.AddSystem(std::make_unique<TweenSystem>());
    GameObject* gameButton = MakeButton("GameButton", {0, 0}, {200, 200});
    GameSide* game = GameObject::Create("Game")->AddComponent<GameSide>();
    GameSide* persistent = nullptr;

    CoverScene() {
        GameObject* services = GameObject::Create("Services");
        engine.DontDestroyOnLoad(services);
        persistent = services->AddComponent<GameSide>();
    }
    /// A full-screen cover in the persistent scene (an ad) or in the loaded one (a dialog),
    /// closed until it is opened.
    Covering* MakeCover(const char* name, bool inPersistent, std::function<void()> onBack, bool holds) {
        engine.BeginConstruction();
        GameObject* root = MakeImage(name, {0, 0}, {720, 1280});
        root->GetComponent<Image>()->raycastTarget = true;
        if (inPersistent) engine.DontDestroyOnLoad(root);
        auto* cover = root->AddComponent<Covering>();
        cover->onBack = std::move(onBack);
        cover->holdsGame = [holds] { return holds; };
        root->SetActive(false);
        engine.EndConstruction();
        return cover;
    }
    void Back() {
        input->QueueKeyDown(KeyCode::Escape);
        Frame();
        input->QueueKeyUp(KeyCode::Escape);
        Frame();
    }
    void Tap(Vector2 canvas) {
        input->QueuePointerDown(Camera::CanvasToScreen(canvas));
        input->QueuePointerUp(Camera::CanvasToScreen(canvas));
        Frame();
    }
    void Frame() { engine.Tick(1 / 60.f); }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Frame();
    }
};

TEST(Covering, TheBackKeyGoesToTheTopCoverOnly) {
    struct BackCase {
        const char* name;
        bool withCover;
        bool closes;  // the cover acts on back (else it swallows it)
        int gameBacks, coverBacks;
    };
    const BackCase cases[] = {
        {"nothing covers the game: the game has it", false, false, 1, 0},
        {"a cover that closes on back", true, true, 0, 1},
        {"a cover that swallows back (a form that needs an answer)", true, false, 0, 0},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        CoverScene s;
        int coverBacks = 0;
        Covering* cover =
            s.MakeCover("Cover", true, c.closes ? std::function<void()>([&] { ++coverBacks; }) : nullptr, false);
        cover->gameObject()->SetActive(c.withCover);
        s.Frame();
        s.Back();
        EXPECT_EQ(s.game->backs, c.gameBacks);
        EXPECT_EQ(s.persistent->backs, c.gameBacks);
        EXPECT_EQ(coverBacks, c.coverBacks);
    }
}

// The one drawn last is on top, whichever opened first: a form in the persistent scene over a
// dialog of the loaded one that opened after it.
TEST(Covering, TheTopCoverIsTheOneDrawnLast) {
    CoverScene s;
    std::vector<std::string> order;
    Covering* form = s.MakeCover(
        "Form", true, [&] { order.push_back("form"); }, false);
    Covering* dialog = s.MakeCover(
        "Dialog", false, [&] { order.push_back("dialog"); }, false);
    form->gameObject()->SetActive(true);
    dialog->gameObject()->SetActive(true);
    EXPECT_EQ(s.engine.covers().Top(), form);
    s.Back();
    form->gameObject()->SetActive(false);
    s.Back();
    dialog->gameObject()->SetActive(false);
    s.Back();
    EXPECT_EQ(order, (std::vector<std::string>{"form", "dialog"}));
    EXPECT_EQ(s.game->backs, 1) << "the game has it once nothing covers it";
}

TEST(Covering, PressesReachTheTopCoverAndNothingUnderIt) {
    CoverScene s;
    Covering* cover = s.MakeCover("Cover", false, nullptr, false);
    GameObject* ok = MakeButton("Ok", {0, -400}, {200, 100}, cover->gameObject());
    cover->gameObject()->SetActive(true);
    s.Tap({0, 0});
    s.Tap({0, -400});
    EXPECT_EQ(ClicksOf(s.gameButton), 0) << "the game's button lies under the cover";
    EXPECT_EQ(ClicksOf(ok), 1);
    EXPECT_EQ(s.game->presses, 0) << "the game's raw pointer reads see nothing";
    cover->gameObject()->SetActive(false);
    s.Tap({0, 0});
    EXPECT_EQ(ClicksOf(s.gameButton), 1);
    EXPECT_EQ(s.game->presses, 1);
}

// Under a cover that holds the game, the loaded scene's per-frame steps, physics steps, delayed
// calls, routines, timed destruction and tweens all stand still and go on from where they were;
// the persistent scene and the cover's own objects go on throughout.
TEST(Covering, AHoldingCoverKeepsTheLoadedSceneStill) {
    CoverScene s;
    Covering* ad = s.MakeCover("Ad", true, nullptr, true);
    const Ref<GameObject> doomed(GameObject::Create("Doomed"));
    GameObject* moving = GameObject::Create("Moving");
    s.game->Invoke("Later", 1.f);
    s.game->StartCoroutine(s.game->Ticking());
    Destroy(doomed.get(), 1.f);
    Tweens::LocalMoveY(moving, 100, 2.f)->SetEase(Ease::Linear);
    s.Seconds(0.5f);
    const int updates = s.game->updates, fixedSteps = s.game->fixedSteps, routineSteps = s.game->routineSteps;
    const float y = moving->rectTransform().anchoredPosition.y;
    ad->gameObject()->SetActive(true);
    const int persistentUpdates = s.persistent->updates;
    s.Seconds(5);
    EXPECT_EQ(s.game->updates, updates);
    EXPECT_EQ(s.game->fixedSteps, fixedSteps);
    EXPECT_EQ(s.game->invoked, 0);
    EXPECT_EQ(s.game->routineSteps, routineSteps);
    EXPECT_TRUE(doomed);
    EXPECT_FLOAT_EQ(moving->rectTransform().anchoredPosition.y, y);
    EXPECT_EQ(s.persistent->updates, persistentUpdates + 300) << "the persistent scene goes on";

    ad->gameObject()->SetActive(false);
    s.Seconds(0.45f);
    EXPECT_EQ(s.game->invoked, 0) << "half a second was left of the delayed call";
    s.Seconds(0.1f);
    EXPECT_EQ(s.game->invoked, 1);
    EXPECT_FALSE(doomed) << "timed destruction went on from where it was";
    EXPECT_GT(s.game->updates, updates);
    EXPECT_GT(s.game->routineSteps, routineSteps);
}

// A dialog that holds only in some matches: asked while it is up.
TEST(Covering, AHoldThatStopsHoldingLetsTheGameGoOn) {
    CoverScene s;
    bool holds = true;
    Covering* dialog = s.MakeCover("Dialog", false, nullptr, true);
    dialog->holdsGame = [&holds] { return holds; };
    dialog->gameObject()->SetActive(true);
    s.Frame();
    const int updates = s.game->updates;
    s.Seconds(1);
    EXPECT_EQ(s.game->updates, updates);
    holds = false;
    s.Seconds(1);
    EXPECT_EQ(s.game->updates, updates + 60);
}

}  // namespace
}  // namespace wl::test
