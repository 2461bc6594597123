#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchMatch.h"
#include "battle/SheepController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

// One frame of the match against one bare Box2D step of the same world: the same bodies,
// fixtures, filters and settings (sleeping off, as the engine runs it), copied from the engine's
// own world, so the ratio says what the game adds to the physics.
namespace wl::bench {
namespace {

constexpr float kFrame = 1.f / 60.f;

const b2World& WorldOf(MatchAt& match) { return match.engine().GetSystem<PhysicsSystem>()->world(); }

/// A copy of a world: every body with its fixtures, mass and the velocity the game asks of it.
struct BareWorld {
    std::unique_ptr<b2World> world;
    std::vector<std::pair<b2Body*, b2Vec2>> asked;  // dynamic bodies and the velocity set each step

    void Step() {
        for (const auto& [body, velocity] : asked) body->SetLinearVelocity(velocity);
        world->Step(0.02f, 8, 3);  // the engine's iterations
    }
};

b2Vec2 AskedVelocity(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        // Box2D 2.4 hands out user data through a non-const fixture only.
        const auto* collider = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
        if (const auto* rigidbody = collider ? collider->GetComponent<Rigidbody2D>() : nullptr)
            return {rigidbody->velocity().x, rigidbody->velocity().y};
    }
    return body.GetLinearVelocity();
}

BareWorld CopyOf(const b2World& from, bool allowSleeping) {
    BareWorld copy{std::make_unique<b2World>(from.GetGravity()), {}};
    copy.world->SetAllowSleeping(allowSleeping);
    copy.world->SetWarmStarting(from.GetWarmStarting());
    copy.world->SetContinuousPhysics(from.GetContinuousPhysics());
    copy.world->SetSubStepping(from.GetSubStepping());
    for (const b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* made = copy.world->CreateBody(&def);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.friction = f->GetFriction();
            fixture.restitution = f->GetRestitution();
            fixture.restitutionThreshold = f->GetRestitutionThreshold();
            fixture.density = f->GetDensity();
            fixture.isSensor = f->IsSensor();
            fixture.filter = f->GetFilterData();
            made->CreateFixture(&fixture);
        }
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            made->SetMassData(&mass);
            copy.asked.emplace_back(made, AskedVelocity(*body));
        }
    }
    return copy;
}

void BM_MatchFrame(benchmark::State& state) {
    MatchAt match(static_cast<int>(state.range(0)));
    for (auto _ : state) match.engine().Tick(kFrame);
    state.counters["sheep"] = static_cast<double>(FindObjectsOfType<SheepController>().size());
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// The baseline of the frame: the match's world stepped bare, as the engine steps it.
void BM_BareStep(benchmark::State& state) {
    MatchAt match(static_cast<int>(state.range(0)));
    BareWorld bare = CopyOf(WorldOf(match), WorldOf(match).GetAllowSleeping());
    for (int i = 0; i < 100; ++i) bare.Step();
    for (auto _ : state) bare.Step();
    state.counters["bodies"] = bare.world->GetBodyCount();
    state.counters["contacts"] = bare.world->GetContactCount();
}
BENCHMARK(BM_BareStep)->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// A second of play against the physics it contains, measured in turns so that whatever else the
// machine does meanwhile weighs on both alike: 60 frames of 1/60 s run exactly the 50 fixed steps
// of 0.02 s that the bare world then runs. Comparing one frame with one whole step would discount
// the game by a sixth, since a frame runs 0.833 of a step. The ratio is the median of the turns'.
void BM_SecondAgainstSteps(benchmark::State& state) {
    MatchAt match(static_cast<int>(state.range(0)));
    BareWorld bare = CopyOf(WorldOf(match), WorldOf(match).GetAllowSleeping());
    for (int i = 0; i < 100; ++i) bare.Step();
    constexpr int kFramesPerSecond = 60, kStepsPerSecond = 50;
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    double frameSeconds = 0, stepSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kFramesPerSecond; ++i) match.engine().Tick(kFrame);
        const auto framesDone = Clock::now();
        for (int i = 0; i < kStepsPerSecond; ++i) bare.Step();
        const auto stepsDone = Clock::now();
        const double frames = std::chrono::duration<double>(framesDone - start).count();
        const double steps = std::chrono::duration<double>(stepsDone - framesDone).count();
        state.SetIterationTime(frames);
        frameSeconds += frames;
        stepSeconds += steps;
        ratios.push_back(frames / steps);
    }
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
    const double seconds = static_cast<double>(ratios.size());
    state.counters["frame_us"] = frameSeconds / seconds / kFramesPerSecond * 1e6;
    state.counters["step_us"] = stepSeconds / seconds / kStepsPerSecond * 1e6;
    state.counters["sheep"] = static_cast<double>(FindObjectsOfType<SheepController>().size());
    state.counters["per_second_ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_SecondAgainstSteps)
    ->Arg(0)
    ->Arg(20)
    ->Arg(60)
    ->Arg(120)
    ->Arg(180)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same world with Box2D's default of letting still bodies sleep: after the warm-up nothing is
// awake, so this is far cheaper than what the engine does and no baseline for it.
void BM_BareStepAsleep(benchmark::State& state) {
    MatchAt match(static_cast<int>(state.range(0)));
    BareWorld bare = CopyOf(WorldOf(match), true);
    for (int i = 0; i < 100; ++i) bare.Step();
    for (auto _ : state) bare.Step();
    int awake = 0;
    for (const b2Body* body = bare.world->GetBodyList(); body; body = body->GetNext())
        awake += body->GetType() == b2_dynamicBody && body->IsAwake();
    state.counters["awake"] = awake;
}
BENCHMARK(BM_BareStepAsleep)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl::bench
