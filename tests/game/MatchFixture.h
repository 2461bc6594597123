#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ProcessState.h"
#include "app/Game.h"
#include "battle/BattleManager.h"
#include "battle/EnemyManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/PlayerManager.h"
#include "battle/SheepController.h"
#include "battle/UIManager.h"
#include "frontend/Initiator.h"
#include "frontend/infoGetter.h"
#include "frontend/prepareMAnager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SafeArea.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DesktopWindow.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/ScratchDir.h"
#include "platform/system/Application.h"
#include "platform/ui/Graphic.h"
#include "scenes/MatchTuning.h"
#include "scenes/Scenes.h"

namespace wl::test {

/// The match scene "Main" in a headless game as the application runs it, driven frame by frame
/// (1/60 s each) with taps in canvas units.
class MatchFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        ResetProcessState();
        CurrentLaunchOptions() = LaunchOptions{};
        // The match's own tests: the test ad networks never fill, so every ad request ends at
        // once in its after-callback (the ad tests show ads on purpose).
        ServiceSettings& services = CurrentLaunchOptions().services;
        services.ads.admob.fill = services.ads.zentra.fill = AdBehaviour::Fill::Never;
        game_ = std::make_unique<Game>(nullptr, 7u, dir_.path());
    }
    void TearDown() override {
        game_.reset();
        CurrentLaunchOptions() = LaunchOptions{};
        ResetProcessState();
    }
    /// A new process, as far as the game is concerned: the process-wide values as at start, a
    /// fresh game with the same seed and an empty data directory.
    void RestartGame() {
        game_.reset();
        ResetProcessState();
        freshDir_ = std::make_unique<ScratchDir>();
        game_ = std::make_unique<Game>(nullptr, 7u, freshDir_->path());
    }
    /// The process-wide values the match reads and writes, as a process starts with them; no test
    /// leaves its own to the next.
    static void ResetProcessState() { ResetProcessWideState(); }

    /// Loads "Main" with the given mode and skins and runs its first frame (the components start).
    void StartMatch(bool guest = true, const std::string& self = "white", const std::string& enemy = "black") {
        infoGetter::isGuest = guest;
        PlayerPrefs::SetString("selfAnimal", self);
        PlayerPrefs::SetString("enemyAnimal", enemy);
        game_->StartScene("Main");
        Frames(1);
    }

    /// Loads "Main" with the opponent switched off and the match running, for tests that place
    /// sheep themselves.
    void StartQuietMatch(bool guest = true) {
        StartMatch(guest);
        Enemy().set_enabled(false);
        Enemy().CancelInvoke();
        Frames(3);  // the static colliders join the physics world at its first steps
        GameManager::mystate = GameManager::State::Playing;
    }

    Engine& engine() { return game_->engine(); }
    InputSystem& input() { return game_->input(); }

    void Frames(int count) {
        // As the headless driver does: service answers (the remote fetch runs on a worker) land
        // in a fixed frame, so a fetched value never overwrites a test's setting at random.
        for (int i = 0; i < count; ++i) {
            game_->SettleServices();
            engine().Tick(kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    /// Runs frames until `done` holds (at most `limit` seconds); false when it never did.
    template <class Condition>
    bool RunUntil(Condition done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    void Press(Vector2 canvas) { input().QueuePointerDown(Camera::CanvasToScreen(canvas)); }
    void Release(Vector2 canvas) { input().QueuePointerUp(Camera::CanvasToScreen(canvas)); }
    /// A press in one frame and the release in the next.
    void Tap(Vector2 canvas) {
        Press(canvas);
        Frames(1);
        Release(canvas);
        Frames(1);
    }
    /// The centre of lane `lane`'s floor at height `y`.
    static Vector2 LanePoint(int lane, float y = 0) {
        constexpr float xs[5] = {-232, -114, 5, 115, 236};
        return {xs[lane - 1], y};
    }
    void TapLane(int lane) { Tap(LanePoint(lane, -100)); }

    PlayerManager& Player() { return *PlayerManager::instance; }
    EnemyManager& Enemy() { return *engine().FindObjectOfType<EnemyManager>(); }
    GlobalValue& Flags() { return *engine().FindObjectOfType<GlobalValue>(); }
    GameObject* Lane(int lane) { return engine().Find("Shine" + std::to_string(lane)); }
    GameObject* Container(int lane) { return Lane(lane)->GetChild(1); }
    BattleManager& Contest(int lane) { return *Container(lane)->GetComponent<BattleManager>(); }
    /// The opponent's sheep on the field, over every lane.
    int EnemySheepCount() {
        int count = 0;
        for (int lane = 1; lane <= 5; ++lane)
            for (const auto& child : Container(lane)->children())
                count += child->tag == "SheepEnemy" || child->tag == "sEnemy";
        return count;
    }
    GameObject* PlayerMarker(int lane) {
        return engine().Find("PlayerShineContainer")->GetChild(0)->GetChild(lane - 1);
    }
    GameObject* EnemyMarker(int lane) { return engine().Find("EnemyShineContainer")->GetChild(0)->GetChild(lane - 1); }
    static int Fired(GameObject* object, const std::string& trigger) {
        return object->GetComponent<Animator>()->FiredCount(trigger);
    }
    static bool Pending(GameObject* object, const std::string& trigger) {
        return object->GetComponent<Animator>()->IsTriggerPending(trigger);
    }

    /// Puts a copy of the template at `path` into lane `lane` at height `y`, battle-tagged when
    /// `battle` is set (as if it had already walked out of its own end zone).
    SheepController* Spawn(const std::string& path, int lane, float y, bool battle = true) {
        GameObject* sheep = Instantiate(*Resources::Load(path), Container(lane));
        sheep->rectTransform().anchoredPosition = {0, y};
        if (battle) sheep->tag = sheep->tag == "SheepPlayer" ? "sPlayer" : "sEnemy";
        return sheep->GetComponent<SheepController>();
    }
    SheepController* SpawnPlayer(int size, int lane, float y, bool battle = true) {
        return Spawn("Animals/white/self/" + std::to_string(size), lane, y, battle);
    }
    SheepController* SpawnEnemy(int size, int lane, float y, bool battle = true) {
        return Spawn("Animals/black/enemy/" + std::to_string(size), lane, y, battle);
    }
    /// The designers' weight of size 1 … 5 and the life it costs at the far end.
    static float WeightOf(int size) { return tuning::kSheepWeight[size - 1]; }
    static int PointsOf(int size) { return static_cast<int>(WeightOf(size)) / 4; }
    /// Sheep (SheepController children) in lane `lane` right now.
    int SheepIn(int lane) { return Container(lane)->childCount(); }

    /// Children of `parent` named `name` that are not being destroyed.
    static int LiveChildrenNamed(const GameObject* parent, const std::string& name) {
        int count = 0;
        for (const auto& child : parent->children()) count += child->name == name && !child->isDestroyPending();
        return count;
    }

    /// The picture name (size digit) of player slot `slot` (1 … 3).
    std::string SlotSize(GameObject* slot) { return slot->GetChild(2)->GetComponent<Image>()->sprite->name; }

    ScratchDir dir_;
    std::unique_ptr<ScratchDir> freshDir_;
    std::unique_ptr<Game> game_;
};

}  // namespace wl::test
