#include "platform/physics/ContactEvents.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderShape.h"

namespace wl {

static bool IsTriggerContact(const b2Contact* contact) {
    return contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

void ContactEvents::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Ref<Collider2D> a(ColliderOf(fa)), b(ColliderOf(fb));
    if (!IsTriggerContact(contact)) {
        pending_.push_back({Kind::Collision, a, b});
        return;
    }
    pending_.push_back({Kind::TriggerEnter, a, b});
    overlaps_.push_back({fa, fb, std::move(a), std::move(b)});
}

void ContactEvents::EndContact(b2Contact* contact) {
    if (!IsTriggerContact(contact)) return;  // solid contacts only report their beginning
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    std::erase_if(overlaps_, [&](const Overlap& o) { return o.fixtureA == fa && o.fixtureB == fb; });
    pending_.push_back({Kind::TriggerExit, Ref<Collider2D>(ColliderOf(fa)), Ref<Collider2D>(ColliderOf(fb))});
}

void ContactEvents::Dispatch() {
    delivering_.swap(pending_);  // pending_ now holds the emptied buffer of the last dispatch
    for (const Overlap& o : overlaps_) delivering_.push_back({Kind::TriggerStay, o.a, o.b});
    for (const Event& e : delivering_) Deliver(e);
    delivering_.clear();
}

void ContactEvents::Deliver(const Event& event) {
    Collider2D* a = event.a.get();
    Collider2D* b = event.b.get();
    if (!a || !b) return;  // one side has been destroyed since the report
    DeliverTo(event.kind, *a, *b);
    DeliverTo(event.kind, *b, *a);
}

void ContactEvents::DeliverTo(Kind kind, Collider2D& self, Collider2D& other) {
    const auto& components = self.gameObject()->components();
    const size_t count = components.size();  // components added by a callback wait for the next report
    for (size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        if (!c.isActiveAndEnabled() || (kind == Kind::TriggerStay && c.hasNoTriggerStay_)) continue;
        switch (kind) {
            case Kind::Collision: c.OnCollisionEnter2D(Collision2D{other.gameObject(), &other}); break;
            case Kind::TriggerEnter: c.OnTriggerEnter2D(&other); break;
            case Kind::TriggerStay: c.OnTriggerStay2D(&other); break;
            case Kind::TriggerExit: c.OnTriggerExit2D(&other); break;
        }
    }
}

}  // namespace wl
