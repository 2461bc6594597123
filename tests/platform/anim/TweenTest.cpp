/*
 * Checks tweens by ticking an Engine in 1/60 s steps and looking at the target on chosen frames,
 * often one frame before the end and then on it. The Tweens functions start a tween and return it,
 * so ease, delay, loops and completion are chained on afterwards; the TweenSystem then advances it
 * with each tick. Finished, killed and orphaned tweens must leave the system's active count, and
 * only finished ones report completion. The last two tests build their own engine: one has no
 * TweenSystem, so the tween ends at once, and the other passes a null target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/Debug.h"
#include "platform/ui/Graphic.h"

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // The engine takes ownership; the raw pointer is kept to read activeCount.
    TweenSystem* tweens = engine.AddSystem(std::make_unique<TweenSystem>());
    GameObject* object = GameObject::Create("Panel");

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
};

// Each shortcut, each ease: not there one frame early, exactly there on time, completion once.
// 0.8 s is 48 frames, whose float sum falls just short of 0.8.
TEST_F(TweenTest, ShortcutsLandExactlyOnTheirEndValueAndCompleteOnce) {
    auto* group = object->AddComponent<CanvasGroup>();
    auto* image = object->AddComponent<Image>();
    // The reference stays valid through the runs below, because the transform is reset by
    // assignment and not replaced.
    RectTransform& rt = object->rectTransform();
    struct Case {
        std::string name;
        std::function<Tween*()> start;
        std::function<bool()> atEnd;
    };
    // The tweens are wrapped in functions so that each run starts a fresh one after the reset. The
    // end checks use exact equality on purpose: a value that is merely close to the target must
    // fail.
    const std::vector<Case> cases = {
        {"AnchorPos",
         [&] {
             return Tweens::AnchorPos(object, {123.456f, -7.89f}, 0.8f);
         },
         [&] {
             return rt.anchoredPosition == Vector2{123.456f, -7.89f};
         }},
        {"LocalMoveY", [&] { return Tweens::LocalMoveY(object, 0.3f, 0.8f); },
         [&] { return rt.anchoredPosition.y == 0.3f; }},
        {"Scale",
         [&] {
             return Tweens::Scale(object, {0.7f, 1.3f, 1}, 0.8f);
         },
         [&] {
             return rt.localScale == Vector3{0.7f, 1.3f, 1};
         }},
        {"Fade group", [&] { return Tweens::Fade(group, 0.1f, 0.8f); }, [&] { return group->alpha == 0.1f; }},
        {"Fade graphic", [&] { return Tweens::Fade(image, 0.35f, 0.8f); }, [&] { return image->color.a == 0.35f; }},
        {"Rotate", [&] { return Tweens::Rotate(object, 90, 0.8f); },
         [&] { return rt.localEulerAngles.z == 100.f; }},  // relative to the 10 it starts from
    };
    // Six eases times six cases give 36 runs on the same object, so each run must leave no tween
    // behind.
    for (const Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutBack, Ease::OutBounce})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " ease " + std::to_string(static_cast<int>(ease)));
            // Puts the start values back, since the previous run left one of them at its target.
            // The positions and alphas chosen here differ from the targets, so those end checks
            // cannot hold before the tween has moved.
            rt = RectTransform{};
            rt.anchoredPosition = {0.1f, 0.7f};
            rt.localEulerAngles.z = 10;
            group->alpha = 0.9f;
            image->color.a = 0.9f;
            int completed = 0;
            c.start()->SetEase(ease)->OnComplete([&] { ++completed; });
            // 47 frames are about 0.783 s, just short of the 0.8 s duration.
            Frames(47);
            EXPECT_FALSE(c.atEnd());
            EXPECT_EQ(completed, 0);
            Frames(1);
            EXPECT_TRUE(c.atEnd());
            EXPECT_EQ(completed, 1);
            // Extra frames would reveal a second completion or a finished tween that is still
            // being run.
            Frames(3);
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(tweens->activeCount(), 0);
        }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    // The delay is 15 frames and the run 30, so the first 10 frames fall wholly inside the delay.
    Tweens::AnchorPos(object, {100, 0}, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f);
    Frames(10);
    EXPECT_EQ(object->rectTransform().anchoredPosition.x, 0.f);
    object->rectTransform().anchoredPosition.x = 40;  // moved during the delay
    Frames(5 + 15);                                   // delay over, then half the run
    // Halfway from 40 to 100 is 70. Had the start been read when the tween was created, at 0, this
    // would be 50.
    EXPECT_NEAR(object->rectTransform().anchoredPosition.x, 70, 0.01f);
}

// Progress recorded by a Custom tween of 0.5 s (30 frames) per cycle.
TEST_F(TweenTest, LoopsAndYoyoEndWhereTheirLastCycleEnds) {
    struct Case {
        int loops;
        bool yoyo;
        float atFrame40;  // a third into the second cycle
        float final;
    };
    // Frame 40 is 10 frames into the second cycle. With yoyo that cycle runs backwards, so
    // progress is 1 - 1/3 = 2/3; without it, 1/3. An even number of yoyo cycles ends at 0, an odd
    // number at 1.
    for (const Case c : {Case{2, true, 2 / 3.f, 0}, Case{3, true, 2 / 3.f, 1}, Case{2, false, 1 / 3.f, 1}}) {
        SCOPED_TRACE(std::to_string(c.loops) + (c.yoyo ? " yoyo" : ""));
        // Outside the range 0 to 1, so a callback that never ran cannot pass for real progress.
        float progress = -1;
        int completed = 0;
        Tweens::Custom(object, 0.5f, [&](float p) { progress = p; })
            ->SetEase(Ease::Linear)
            ->SetLoops(c.loops, c.yoyo)
            ->OnComplete([&] { ++completed; });
        Frames(40);
        EXPECT_NEAR(progress, c.atFrame40, 1e-3f);
        // Stops one frame before the end: with 2 loops, 19 more frames reach frame 59 of 60.
        Frames(30 * c.loops - 40 - 1);
        EXPECT_EQ(completed, 0);
        Frames(1);
        EXPECT_EQ(progress, c.final);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilKilled) {
    float progress = -1;
    bool completed = false;
    Tweens::Custom(object, 0.5f, [&](float p) { progress = p; })
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, true)
        ->OnComplete([&] { completed = true; });
    // An even number of cycles is done, so the tween is on its way up again and stands at 0.5.
    Frames(600 + 15);  // 20 cycles and a half
    EXPECT_NEAR(progress, 0.5f, 1e-3f);
    EXPECT_EQ(tweens->activeCount(), 1);
    Tweens::Kill(object);
    Frames(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens->activeCount(), 0);
}

TEST_F(TweenTest, DestroyedOrKilledTargetEndsItsTweensWithoutCompletion) {
    GameObject* child = GameObject::Create("Child", object);
    GameObject* other = GameObject::Create("Other");
    int completed = 0;
    Tweens::Scale(child, {2, 2, 1}, 0.5f)->OnComplete([&] { ++completed; });
    Tweens::AnchorPos(other, {50, 50}, 0.5f)->OnComplete([&] { ++completed; });
    // A Ref, not a raw pointer, so the test can ask after the tween has ended whether it is still
    // there.
    Ref<Tween> kept = Tweens::LocalMoveY(other, 9, 0.5f);
    Frames(10);
    Destroy(object);  // takes the child with it
    Tweens::Kill(other);
    // Read right after the kill. The 60 frames that follow outlast the 20 the tweens had left, so
    // any further movement would show.
    const Vector2 stoppedAt = other->rectTransform().anchoredPosition;
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens->activeCount(), 0);
    EXPECT_FALSE(kept);
    EXPECT_EQ(other->rectTransform().anchoredPosition, stoppedAt);
}

TEST_F(TweenTest, TweenAddedWhileTweensRunStartsNextFrame) {
    std::vector<float> second;
    // 0.1 s is 6 frames, so this callback runs during frame 6, while the system is busy with its
    // tweens. The new tween takes its first step in frame 7, with one frame of progress: (1/60) /
    // 0.5, about 0.033.
    Tweens::Custom(object, 0.1f, [](float) {})->OnComplete([&] {
        Tweens::Custom(object, 0.5f, [&](float p) { second.push_back(p); })->SetEase(Ease::Linear);
    });
    Frames(6);
    EXPECT_TRUE(second.empty());
    Frames(1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second[0], kFrame / 0.5f, 1e-5f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeStandsStill) {
    float scaled = 0, unscaled = 0;
    Tweens::Custom(object, 0.5f, [&](float p) { scaled = p; });
    // SetUpdate(true) puts this tween on unscaled time; the one above follows the time scale,
    // which is set to 0 before the first tick.
    Tweens::Custom(object, 0.5f, [&](float p) { unscaled = p; })->SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
}

TEST(TweenWithoutSystemTest, EndValueAtOnceAndCompletionRunsWhenAsked) {
    Engine engine;
    GameObject* object = GameObject::Create("Panel");
    int completed = 0;
    // Without a TweenSystem nothing would advance the tween later, so the target is set at once
    // and OnComplete runs its callback during the call. The ease and the three yoyo loops do not
    // alter the end value.
    Tween* tween = Tweens::AnchorPos(object, {5, 6}, 1)->SetEase(Ease::OutBack)->SetLoops(3, true)->OnComplete([&] {
        ++completed;
    });
    EXPECT_EQ(object->rectTransform().anchoredPosition, (Vector2{5, 6}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->isActive());
    // A later tick must not run the completion a second time.
    engine.Tick(kFrame);
    EXPECT_EQ(completed, 1);
}

TEST(TweenWithoutSystemTest, NullTargetIsReportedAndStillChains) {
    Engine engine;
    engine.AddSystem(std::make_unique<TweenSystem>());
    std::vector<std::string> errors;
    // SetSink returns the sink it replaces, which is put back below before the assertions. The
    // lambda refers to the local errors list, so it must not stay installed after the test
    // returns, and a failed ASSERT returns early.
    const auto previous = Debug::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    bool completed = false;
    // The cast picks the CanvasGroup overload, as Fade also accepts an image. The call must return
    // a usable tween even for null, or chaining OnComplete would crash; completion then runs
    // without a tick.
    Tweens::Fade(static_cast<CanvasGroup*>(nullptr), 0, 0.3f)->OnComplete([&] { completed = true; });
    Debug::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Fade"), std::string::npos);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace wl
