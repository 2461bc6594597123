/*
 * Drives a real Engine in fixed 1/60 s ticks to check when an Animator runs its callbacks, and how
 * many frames a ParticleEffect plays. The fixture's "hit" and "open" reactions write to a counter
 * and a list, and the tests change state, tick some frames and compare those records. A trigger
 * waits for the animator's turn in a frame, whereas a bool on an enabled animator reacts inside
 * the SetBool call, so triggers are checked after ticking and bools often without it. Both survive
 * a disabled period: the trigger stays pending, the bool is compared with what its reaction last
 * saw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animator.h"

namespace wl {
namespace {

constexpr float kFrame = 1.0f / 60;

class AnimatorTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine must stay first:
    // GameObject::Create is given no engine, and it runs while the fixture is being built.
    Engine engine;
    GameObject* object = GameObject::Create("Lane");
    Animator* animator = object->AddComponent<Animator>();
    int hits = 0;
    // Keeps each value in call order, so a repeated or missing reaction shows up as well as a
    // wrong value.
    std::vector<bool> opened;

    void SetUp() override {
        animator->OnTrigger("hit", [this](Animator&) { ++hits; });
        animator->OnBool("open", [this](Animator&, bool value) { opened.push_back(value); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
};

TEST_F(AnimatorTest, TriggerSetTwiceBeforeAFrameFiresOnce) {
    animator->SetTrigger("hit");
    // Pending is a state, not a count, so the second call merges with the first.
    animator->SetTrigger("hit");
    animator->SetTrigger("silent");  // no reaction: still consumed and counted
    EXPECT_TRUE(animator->IsTriggerPending("hit"));
    // More than one frame, so a trigger that was not consumed would push hits above 1.
    Frames(3);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(animator->FiredCount("hit"), 1);
    EXPECT_EQ(animator->FiredCount("silent"), 1);
    EXPECT_FALSE(animator->IsTriggerPending("hit"));
}

TEST_F(AnimatorTest, ResetTriggerDropsAPendingOne) {
    animator->SetTrigger("hit");
    animator->ResetTrigger("hit");
    Frames(2);
    EXPECT_EQ(hits, 0);
    // FiredCount counts triggers consumed in a frame, not calls to SetTrigger.
    EXPECT_EQ(animator->FiredCount("hit"), 0);
}

TEST_F(AnimatorTest, TriggerSetByAReactionFiresNextFrame) {
    // "chain" sorts before "hit", so "hit" would still be ahead in this pass; it must wait for the
    // next frame all the same.
    animator->OnTrigger("chain", [](Animator& a) { a.SetTrigger("hit"); });
    animator->SetTrigger("chain");
    Frames(1);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(animator->IsTriggerPending("hit"));
    Frames(1);
    EXPECT_EQ(hits, 1);
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorKeepsTriggerUntilItRunsAgain) {
    // One frame while enabled, so the animator has already run before it is disabled.
    Frames(1);
    animator->set_enabled(false);
    animator->SetTrigger("hit");
    Frames(5);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(animator->IsTriggerPending("hit"));

    animator->set_enabled(true);
    object->SetActive(false);  // enabled, but on an inactive object
    Frames(5);
    EXPECT_EQ(hits, 0);

    object->SetActive(true);
    Frames(1);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(animator->IsTriggerPending("hit"));

    // A reaction that disables the animator leaves the frame's later triggers ("hit" sorts after "hide").
    animator->OnTrigger("hide", [](Animator& a) { a.set_enabled(false); });
    animator->SetTrigger("hide");
    animator->SetTrigger("hit");
    Frames(1);
    // Still 1 from the first half of the test; the pending check below shows that "hit" was kept,
    // not dropped.
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(animator->IsTriggerPending("hit"));
}

TEST_F(AnimatorTest, BoolReactsAtOnceWhenEnabledAndOnlyToAChangeMadeWhileDisabled) {
    animator->SetBool("open", true);
    EXPECT_EQ(opened, std::vector<bool>{true});

    animator->set_enabled(false);
    animator->SetBool("open", false);
    animator->SetBool("open", true);  // back to what the reaction last saw
    animator->set_enabled(true);
    Frames(2);
    EXPECT_EQ(opened, std::vector<bool>{true});

    animator->set_enabled(false);
    animator->SetBool("open", false);
    // The stored value changes at once even while the reaction is held back.
    EXPECT_FALSE(animator->GetBool("open"));
    Frames(2);
    EXPECT_EQ(opened, std::vector<bool>{true});
    animator->set_enabled(true);
    // The reaction last saw true and the value is now false, so enabling brings exactly one call.
    Frames(2);
    EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(AnimatorTest, IdleRunsOnlyWhileEnabledAndRestartsItsClock) {
    std::vector<float> seen;
    animator->SetIdle([&](Animator&, float t) { seen.push_back(t); });
    Frames(30);
    ASSERT_EQ(seen.size(), 30u);
    // 30 frames of 1/60 s make 0.5 s; the tolerance absorbs the rounding of the summed frame
    // times.
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4f);

    animator->set_enabled(false);
    Frames(10);
    EXPECT_EQ(seen.size(), 30u);
    animator->set_enabled(true);
    Frames(1);
    ASSERT_EQ(seen.size(), 31u);
    // One frame's time, not 31 frames' worth, shows that the idle clock went back to zero.
    EXPECT_NEAR(seen.back(), kFrame, 1e-6f);
}

// Sets a trigger and a bool on its targets from its own Update, once asked.
class Poker : public Component {
    WL_COMPONENT(Poker)
public:
    std::vector<Animator*> targets;
    bool poke = false;
    void Update() override {
        if (!poke) return;
        // Cleared before the loop, so one request pokes the targets in a single Update.
        poke = false;
        for (Animator* target : targets) {
            target->SetTrigger("hit");
            target->SetBool("open", true);
        }
    }
};

TEST_F(AnimatorTest, AnAnimatorIdleForFramesReactsInTheFrameItIsWokenWhenItsTurnIsStillToCome) {
    // Creation order: the fixture's animator, the poker, then a second animator.
    auto* poker = GameObject::Create("Poker")->AddComponent<Poker>();
    // Must be created after the poker: the order of creation decides whose turn comes first in a
    // frame.
    auto* later = GameObject::Create("Later")->AddComponent<Animator>();
    int laterHits = 0;
    std::vector<bool> laterOpened;
    later->OnTrigger("hit", [&](Animator&) { ++laterHits; });
    later->OnBool("open", [&](Animator&, bool value) { laterOpened.push_back(value); });
    poker->targets = {animator, later};
    Frames(5);  // nothing to do: both animators idle

    poker->poke = true;
    Frames(1);
    EXPECT_EQ(laterHits, 1);                          // after the poker in the pass: the same frame
    EXPECT_EQ(hits, 0);                               // before it: its turn had passed, the next frame
    EXPECT_EQ(laterOpened, std::vector<bool>{true});  // bools react at once either way
    EXPECT_EQ(opened, std::vector<bool>{true});
    Frames(1);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(laterHits, 1);

    Frames(5);
    // Set between ticks, both turns are still to come, so creation order makes no difference here.
    later->SetTrigger("hit");  // from outside the pass
    animator->SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(laterHits, 2);
    EXPECT_EQ(hits, 2);
}

TEST(ParticleEffectTest, PlaysForItsDurationInFramesAndRestartsOnPlay) {
    struct Case {
        float duration;
        int frames;
    };
    // The frame counts are duration times 60: 0.6 s is 36, 0.8 s is 48 and 0.05 s is 3.
    for (const Case c : {Case{0.6f, 36}, Case{0.8f, 48}, Case{0.05f, 3}}) {
        SCOPED_TRACE(c.duration);
        Engine engine;
        auto* effect = GameObject::Create("ps")->AddComponent<ParticleEffect>();
        effect->duration = c.duration;
        engine.Tick(kFrame);  // started, idle
        EXPECT_FALSE(effect->isPlaying());

        effect->Play();
        // Stops one frame short, so the next single tick pins the exact frame in which the effect
        // ends.
        for (int i = 0; i < c.frames - 1; ++i) engine.Tick(kFrame);
        EXPECT_TRUE(effect->isPlaying());
        engine.Tick(kFrame);
        EXPECT_FALSE(effect->isPlaying());

        // Playing again resets the elapsed time at once, while playCount keeps adding up.
        effect->Play();
        EXPECT_EQ(effect->elapsed(), 0.f);
        EXPECT_EQ(effect->playCount(), 2);
        engine.Tick(kFrame);
        EXPECT_TRUE(effect->isPlaying());
        effect->Stop();
        EXPECT_FALSE(effect->isPlaying());
    }
}

}  // namespace
}  // namespace wl
