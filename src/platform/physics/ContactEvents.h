#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Ref.h"

namespace wl {

class Collider2D;

/// Collects Box2D's contact reports while the world is locked and hands them to the objects'
/// components afterwards. Reports hold handles, not pointers: one about an object deleted in the
/// meantime (Box2D also reports the contacts of a body it deletes) reads as absent and is skipped.
class ContactEvents final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// Delivers the reports collected since the last call, in the order they were raised, then a
    /// stay for every trigger pair that still touches.
    void Dispatch();

private:
    enum class Kind { Collision, TriggerEnter, TriggerExit, TriggerStay };
    struct Event {
        Kind kind;
        Ref<Collider2D> a, b;
    };
    struct Overlap {
        const b2Fixture* fixtureA;
        const b2Fixture* fixtureB;
        Ref<Collider2D> a, b;
    };
    static void Deliver(const Event& event);
    static void Deliver(Kind kind, Collider2D* a, Collider2D* b);
    static void DeliverTo(Kind kind, Collider2D& self, Collider2D& other);

    std::vector<Event> pending_;
    std::vector<Event> delivering_;  // reports raised by callbacks meanwhile wait for the next dispatch
    std::vector<Overlap> overlaps_;  // trigger pairs touching now
    // The pairs touching when a dispatch began, as plain pointers: nothing is deleted before the
    // frame's end (a callback's Destroy waits for it), so no handle needs copying for them.
    std::vector<std::pair<Collider2D*, Collider2D*>> staying_;
};

}  // namespace wl
