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

// The reports first, then the stays of the pairs that touched when the dispatch began.
void ContactEvents::Dispatch() {
    delivering_.swap(pending_);  // pending_ now holds the emptied buffer of the last dispatch
    staying_.clear();
    for (const Overlap& o : overlaps_) staying_.emplace_back(o.a.get(), o.b.get());
    for (const Event& e : delivering_) Deliver(e);
    delivering_.clear();
    for (const auto& [a, b] : staying_) Deliver(Kind::TriggerStay, a, b);
}

void ContactEvents::Deliver(const Event& event) { Deliver(event.kind, event.a.get(), event.b.get()); }

void ContactEvents::Deliver(Kind kind, Collider2D* a, Collider2D* b) {
    if (!a || !b) return;  // one side has been destroyed since the report
    DeliverTo(kind, *a, *b);
    DeliverTo(kind, *b, *a);
}

void ContactEvents::DeliverTo(Kind kind, Collider2D& self, Collider2D& other) {
    const auto& components = self.gameObject()->components();
    const size_t count = components.size();  // components added by a callback wait for the next report
    for (size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        // Stays come every step: the component's own flag is looked at before its object.
        if ((kind == Kind::TriggerStay && c.hasNoTriggerStay_) || !c.isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Collision: c.OnCollisionEnter2D(Collision2D{other.gameObject(), &other}); break;
            case Kind::TriggerEnter: c.OnTriggerEnter2D(&other); break;
            case Kind::TriggerStay: c.OnTriggerStay2D(&other); break;
            case Kind::TriggerExit: c.OnTriggerExit2D(&other); break;
        }
    }
}

}  // namespace wl
