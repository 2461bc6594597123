/*
 * Times a single Box2D step of a hand-built copy of the match's bodies, with no engine or scene
 * involved. The world is built from the match's tuning values, stepped until the piles have
 * settled, and only then measured, with the velocities set again before each step.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "scenes/MatchTuning.h"

namespace wl::bench {
namespace {

// Positions and sizes are given in canvas units and divided by this for Box2D, so a lane at -232
// lies at -2.32.
constexpr float kCanvasPerWorld = 100;

// A body definition is static unless told otherwise, and a sensor reports overlaps without pushing
// anything. SetAsBox takes half extents, and CreateFixture clones the shape, so the local box may
// go out of scope.
b2Body* StaticSensor(b2World& world, float x, float y, float halfWidth, float halfHeight) {
    b2BodyDef def;
    def.position = {x / kCanvasPerWorld, y / kCanvasPerWorld};
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(halfWidth / kCanvasPerWorld, halfHeight / kCanvasPerWorld);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    body->CreateFixture(&fixture);
    return body;
}

// The match's physics without the game: the same bodies (five lane floors and two end zones as
// sensors, `count` sheep boxes in head-on piles) stepped as the engine steps them.
std::unique_ptr<b2World> MatchWorld(int count) {
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    constexpr float lanes[5] = {-232, -114, 5, 115, 236};
    for (float x : lanes) StaticSensor(*world, x, 0, tuning::kLaneWidth / 2, tuning::kLaneHeight / 2);
    // Each end zone is centred between its bottom and top edges; 360 is half its width.
    StaticSensor(*world, 0, (tuning::kFinishPlayerBottom + tuning::kFinishPlayerTop) / 2, 360,
                 (tuning::kFinishPlayerTop - tuning::kFinishPlayerBottom) / 2);
    StaticSensor(*world, 0, (tuning::kFinishEnemyBottom + tuning::kFinishEnemyTop) / 2, 360,
                 (tuning::kFinishEnemyTop - tuning::kFinishEnemyBottom) / 2);
    for (int i = 0; i < count; ++i) {
        const bool enemy = i % 2 == 1;
        // Sheep 27 is an enemy in lane 13 % 5 + 1 = 4 with two sheep before it in its pile, so its
        // centre is at 2.5 heights.
        const int lane = (i / 2) % 5 + 1;
        const Vector2 collider = tuning::kSheepCollider[lane - 1];
        const float y = collider.y / 2 + static_cast<float>(i / 10) * collider.y;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.gravityScale = 0;
        def.position = {lanes[lane - 1] / kCanvasPerWorld, (enemy ? y : -y) / kCanvasPerWorld};
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(collider.x / 2 / kCanvasPerWorld, collider.y / 2 / kCanvasPerWorld);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
        // Must come after CreateFixture, which works out the mass from the density and would
        // overwrite the sheep's weight. The rotational inertia can be 0 because rotation is fixed.
        b2MassData mass{tuning::kSheepWeight[lane - 1], {0, 0}, 0};
        body->SetMassData(&mass);
    }
    return world;
}

// One physics step of the bare world, velocities set each step as the sheep set theirs.
void BM_Box2DStep(benchmark::State& state) {
    auto world = MatchWorld(static_cast<int>(state.range(0)));
    // Two seconds of simulated time, left out of the measurement.
    for (int i = 0; i < 100; ++i) world->Step(0.02f, 8, 3);
    for (auto _ : state) {
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext())
            if (body->GetType() == b2_dynamicBody) body->SetLinearVelocity({0, 0});
        world->Step(0.02f, 8, 3);
    }
}
// With 0 sheep only the seven static sensors remain, which shows the cost of an empty step.
BENCHMARK(BM_Box2DStep)->Arg(0)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wl::bench
