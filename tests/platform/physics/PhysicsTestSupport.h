#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace wl::test {

/// Numbers the physics steps; added before the physics system, so callbacks read their own step.
class StepCounter : public EngineSystem {
public:
    void FixedStep(float) override { ++steps; }
    int steps = 0;
};

/// One contact callback as a component received it.
struct Note {
    std::string self, kind, other, otherTag;
    int step;
};

/// Writes every contact callback of its object into a journal the test keeps (it outlives objects).
class ContactProbe : public Component {
    WL_COMPONENT(ContactProbe)
public:
    ContactProbe(std::vector<Note>* journal, const int* step) : journal_(journal), step_(step) {}
    void OnCollisionEnter2D(const Collision2D& c) override {
        journal_->push_back({name(), "collision", c.collider->gameObject()->name, c.gameObject->tag, *step_});
    }
    void OnTriggerEnter2D(Collider2D* other) override { Write("enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Write("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Write("exit", other); }

private:
    void Write(const char* kind, Collider2D* other) {
        journal_->push_back({name(), kind, other->gameObject()->name, other->gameObject()->tag, *step_});
    }
    std::vector<Note>* journal_;
    const int* step_;
};

/// A fresh engine with physics; frames are 1/60 s, so a frame runs at most one step of 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
        : clock(engine.AddSystem(std::make_unique<StepCounter>())),
          physics(engine.AddSystem(std::make_unique<PhysicsSystem>())) {}

    /// A box the size of the object's rectangle (canvas units), probed; dynamic ones get a Rigidbody2D.
    GameObject* MakeBox(const std::string& name, Vector2 position, Vector2 size, bool dynamic, bool trigger = false,
                        GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->rectTransform().anchoredPosition = position;
        o->rectTransform().sizeDelta = size;
        o->AddComponent<BoxCollider2D>()->isTrigger = trigger;
        if (dynamic) o->AddComponent<Rigidbody2D>();
        o->AddComponent<ContactProbe>(&journal, &clock->steps);
        return o;
    }
    void Steps(int count) {
        const int target = clock->steps + count;
        while (clock->steps < target) engine.Tick(1.0f / 60);
    }
    std::vector<Note> NotesOf(const std::string& self, const std::string& kind = "") const {
        std::vector<Note> found;
        for (const Note& n : journal)
            if (n.self == self && (kind.empty() || n.kind == kind)) found.push_back(n);
        return found;
    }

    Engine engine;
    std::vector<Note> journal;
    StepCounter* clock;
    PhysicsSystem* physics;
};

}  // namespace wl::test
