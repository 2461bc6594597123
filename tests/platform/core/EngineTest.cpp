/*
 * Drives an Engine by hand, one Tick at a time, and checks what game objects and their components
 * go through. Small probe components write into vectors owned by the test, so a check compares a
 * whole sequence of calls instead of single flags. Objects are created without naming an engine,
 * so the fixture's engine has to exist before they do. Much of the work is deferred: Start,
 * Update, timed calls, routine waits and destruction show only after a Tick, while Awake and
 * OnEnable can show at once. The random number and number text tests at the end need no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace wl {
namespace {

// Waits are counted in frames of this length: 0.5 s is 30 frames, and one frame is shorter than a
// fixed step of 0.02 s.
constexpr float kFrame = 1.0f / 60;

// Writes every lifecycle call into a shared log, so order across objects shows.
class Recorder : public Component {
    WL_COMPONENT(Recorder)
public:
    Recorder(std::vector<std::string>* log, std::string name) : label(std::move(name)), log_(log) {
        // Invoke finds a method by its text, so the name must be registered before a test can
        // schedule it.
        RegisterMethod("Ping", [this] { Note("Ping"); });
    }
    std::string label;
    int updates = 0;
    int fixedUpdates = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    // Updates are counted, not logged, so the exact log comparisons hold however many frames a
    // test runs.
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The label is read at each call, so one changed before Awake already shows in the Awake note.
    void Note(const std::string& what) { log_->push_back(label + ":" + what); }
    std::vector<std::string>* log_;
};

// Notes each Update and FixedUpdate in a shared order.
class Ordered : public Component {
    WL_COMPONENT(Ordered)
public:
    Ordered(std::vector<std::string>* order, std::string name) : order_(order), name_(std::move(name)) {}
    void Update() override { order_->push_back(name_); }
    void FixedUpdate() override { order_->push_back("fixed:" + name_); }

private:
    std::vector<std::string>* order_;
    std::string name_;
};

// gtest builds a new fixture for each test, so the engine, its frame count and the log start
// afresh every time.
class EngineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports OnDestroy
    Engine engine;
    // The label names both the object and its notes. The returned pointer goes stale once the
    // object is destroyed; a test that looks afterwards keeps a Ref instead.
    Recorder* Make(const std::string& label, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(label, parent);
        return o->AddComponent<Recorder>(&log, label);
    }
};

TEST_F(EngineTest, LifecycleOrderAndStartBeforeFirstUpdate) {
    Recorder* a = Make("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    EXPECT_EQ(a->updates, 0);
    engine.Tick(kFrame);
    // Start was held back until this first frame, and came before the one Update counted below.
    EXPECT_EQ(log.back(), "a:Start");
    EXPECT_EQ(a->updates, 1);
    a->gameObject()->SetActive(false);
    engine.Tick(kFrame);
    EXPECT_EQ(a->updates, 1) << "inactive objects get no Update";
    a->gameObject()->SetActive(true);
    // The object was switched on again just before, so destruction adds a second OnDisable ahead
    // of OnDestroy. Switching it on gave only OnEnable: Awake and Start run once in a component's
    // life.
    Destroy(a->gameObject());
    engine.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable",
                                             "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(EngineTest, InactiveObjectAwakesWhenFirstActivatedAndStartWaitsForEnabled) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Recorder* child = Make("c", parent);
    // Disabled before its object was ever active, so activating the parent can bring Awake alone.
    child->set_enabled(false);
    engine.Tick(kFrame);
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake"})) << "a disabled component awakes but is not enabled";
    engine.Tick(kFrame);
    EXPECT_EQ(log.size(), 1u) << "no Start while disabled";
    child->set_enabled(true);
    engine.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start"}));
}

// Components that start late (their object was inactive, or they were disabled) still update in
// creation order, and a component created by another's Start waits for the next frame's pass.
TEST_F(EngineTest, UpdatesRunInCreationOrderWhateverTheStartOrder) {
    std::vector<std::string> order;
    GameObject* first = GameObject::Create("first");
    first->SetActive(false);
    first->AddComponent<Ordered>(&order, "first");
    auto* second = GameObject::Create("second")->AddComponent<Ordered>(&order, "second");
    second->set_enabled(false);
    GameObject::Create("third")->AddComponent<Ordered>(&order, "third");
    GameObject::Create("plain")->AddComponent<Recorder>(&log, "plain");  // no own Update: left out
    // 1/60 s is less than one fixed step, so this frame has no "fixed:" entry. "first" is inactive
    // and "second" disabled, which leaves "third".
    engine.Tick(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"third"}));
    second->set_enabled(true);
    engine.Tick(kFrame);
    // "first" starts last of all, after "third" and "second", yet must come out ahead of both.
    first->SetActive(true);
    order.clear();
    // Game time goes from 2/60 s, about 0.033, to 0.053. That crosses 0.04 once, so exactly one
    // fixed step runs, and it runs before the updates.
    engine.Tick(0.02f);
    EXPECT_EQ(order,
              (std::vector<std::string>{"fixed:first", "fixed:second", "fixed:third", "first", "second", "third"}));
}

TEST_F(EngineTest, ConstructionBatchDefersAwakeUntilFieldsAreSet) {
    engine.RegisterPrefab("Thing", [this](GameObject* parent) {
        GameObject* root = GameObject::Create("Thing", parent);
        auto* r = root->AddComponent<Recorder>(&log, "unset");
        // Outside a prefab builder AddComponent wakes the component at once, as the first
        // lifecycle test shows; here that would log "unset:Awake" before the label is set.
        EXPECT_TRUE(log.empty()) << "Awake must wait for the builder";
        r->label = "built";
        GameObject::Create("Child", root)->AddComponent<Recorder>(&log, "child");
        return root;
    });
    GameObject* copy = Instantiate(*Resources::Load("Thing"));
    // Objects awake in creation order, each getting its OnEnable before the next one's Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"built:Awake", "built:OnEnable", "child:Awake", "child:OnEnable"}));
    EXPECT_NE(copy->Find("Child"), nullptr);
    EXPECT_EQ(Resources::Load("Nope"), nullptr);
}

TEST_F(EngineTest, DestroyIsDeferredAndReferencesReadAbsentAfterwards) {
    Recorder* r = Make("a");
    GameObject* child = GameObject::Create("child", r->gameObject());
    // A Ref can be asked whether its target still exists. The raw pointers must not be used after
    // the Tick below.
    Ref<GameObject> objectRef = r->gameObject();
    Ref<GameObject> childRef = child;
    Ref<Recorder> componentRef = r;
    Destroy(r->gameObject());
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    engine.Tick(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);
}

TEST_F(EngineTest, DestroyAfterDelay) {
    Recorder* r = Make("a");
    Ref<GameObject> ref = r->gameObject();
    Destroy(r->gameObject(), 0.5f);
    int frames = 0;
    // The bound of 100 only keeps the test from hanging if the object never goes.
    while (ref && frames < 100) {
        engine.Tick(kFrame);
        ++frames;
    }
    // 30 frames of 1/60 s make up the 0.5 s, and the object goes within the frame that reaches it.
    EXPECT_EQ(frames, 30);
}

TEST_F(EngineTest, InvokeRunsAfterItsTimeAndCanBeCancelled) {
    Recorder* r = Make("a");
    // This frame gets Start out of the way; otherwise "a:Start" would land in the log that must
    // stay empty below.
    engine.Tick(kFrame);
    log.clear();
    r->Invoke("Ping", 0.1f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
    EXPECT_TRUE(log.empty()) << "0.083 s is not yet 0.1 s";
    engine.Tick(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Ping"}));
    EXPECT_FALSE(r->IsInvoking("Ping"));

    r->Invoke("Ping", 0.05f);
    r->CancelInvoke("Ping");
    // Ten frames are 0.167 s, well past the 0.05 s asked for, so the single entry left is the
    // earlier Ping.
    for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EngineTest, InvokeDiesWithItsObject) {
    Recorder* r = Make("a");
    r->Invoke("Ping", 0.05f);
    Destroy(r->gameObject());
    for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
    // Counts just the Ping, because the log also holds the notes of the object's own life and end.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Ping"), 0);
}

// A routine that notes the frame at which each wait ends.
Routine Waiter(std::vector<long>* frames) {
    frames->push_back(Engine::Current().frameCount());
    // Called in frame 1, this resumes in frame 3.
    co_await WaitFrames{2};
    frames->push_back(Engine::Current().frameCount());
    // 0.5 s is 30 frames, so a wait begun in frame 3 ends in frame 33.
    co_await WaitSeconds{0.5f};
    frames->push_back(Engine::Current().frameCount());
}

TEST_F(EngineTest, RoutinesWaitFramesAndSecondsAndEndWithTheirObject) {
    Recorder* r = Make("a");
    engine.Tick(kFrame);  // frame 1
    std::vector<long> frames;
    r->StartCoroutine(Waiter(&frames));
    EXPECT_EQ(frames, (std::vector<long>{1})) << "runs up to its first wait at once";
    // Runs on to frame 41, past the last wait's end at 33. The vector is passed by pointer and
    // must outlive the routine.
    for (int i = 0; i < 40; ++i) engine.Tick(kFrame);
    EXPECT_EQ(frames, (std::vector<long>{1, 3, 33}));

    std::vector<long> second;
    r->StartCoroutine(Waiter(&second));
    // The first entry was written by StartCoroutine itself. The object goes at the end of the next
    // frame, before the two-frame wait is over.
    Destroy(r->gameObject());
    for (int i = 0; i < 40; ++i) engine.Tick(kFrame);
    EXPECT_EQ(second.size(), 1u) << "ends with its object";
}

// Counts how far it gets: 1 on starting, 2 after the first wait. The third count lies behind a
// wait begun after the stop, so it must never be reached.
Routine StopsItself(Component* owner, int* steps) {
    ++*steps;
    co_await WaitFrames{1};
    ++*steps;
    owner->StopAllCoroutines();  // its own frame must survive until it suspends
    co_await WaitFrames{1};
    ++*steps;
}

TEST_F(EngineTest, RoutineStoppingItselfEndsSafely) {
    Recorder* r = Make("a");
    int steps = 0;
    r->StartCoroutine(StopsItself(r, &steps));
    for (int i = 0; i < 5; ++i) engine.Tick(kFrame);
    EXPECT_EQ(steps, 2);
    r->StartCoroutine(StopsItself(r, &steps));
    // Here the stop comes from outside while the routine is suspended at its first wait: the count
    // went from 2 to 3 on starting and stays there.
    r->StopAllCoroutines();
    Destroy(r->gameObject());
    engine.Tick(kFrame);
    EXPECT_EQ(steps, 3);
}

TEST_F(EngineTest, FixedStepsFollowGameTime) {
    Recorder* r = Make("a");
    for (int i = 0; i < 60; ++i) engine.Tick(kFrame);
    // Start comes before the fixed steps of the first frame, so every step counts: 60 frames of
    // 1/60 s are 1 s, 50 steps of 0.02 s.
    EXPECT_EQ(r->fixedUpdates, 50);
    // Uncapped, this frame would owe 250 fixed steps.
    engine.Tick(5.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, TimeState::kMaxDeltaTime) << "a stall is capped";
}

// Rests from the per-frame pass after every Update until woken.
class Sleeper : public Component {
    WL_COMPONENT(Sleeper)
public:
    Sleeper(std::vector<std::string>* order, std::string name) : order_(order), name_(std::move(name)) {}
    void Update() override {
        order_->push_back(name_);
        // Called from within its own Update, so the running call finishes and the rest counts from
        // the next pass.
        RestFromUpdates();
    }
    void Wake() { WakeForUpdates(); }

private:
    std::vector<std::string>* order_;
    std::string name_;
};

// Wakes `target` from its Update once asked to.
class Waker : public Component {
    WL_COMPONENT(Waker)
public:
    explicit Waker(std::vector<std::string>* order) : order_(order) {}
    Sleeper* target = nullptr;
    void Update() override {
        order_->push_back("waker");
        // The target is cleared before the call, so one assignment wakes it once and later frames
        // leave it at rest.
        if (target) std::exchange(target, nullptr)->Wake();
    }

private:
    std::vector<std::string>* order_;
};

// A resting component is skipped; woken during the pass it runs in that pass when its turn is
// still to come, else in the next; woken between frames, in the next.
TEST_F(EngineTest, ARestingComponentRunsAgainAtItsPlaceOnceWoken) {
    std::vector<std::string> order;
    // Creation order decides the pass: "early" has had its turn when the waker runs, "late" has
    // not.
    auto* early = GameObject::Create("early")->AddComponent<Sleeper>(&order, "early");
    auto* waker = GameObject::Create("waker")->AddComponent<Waker>(&order);
    auto* late = GameObject::Create("late")->AddComponent<Sleeper>(&order, "late");
    const auto frame = [&] {
        order.clear();
        engine.Tick(kFrame);
        return order;
    };
    using Order = std::vector<std::string>;
    EXPECT_EQ(frame(), (Order{"early", "waker", "late"}));
    EXPECT_EQ(frame(), (Order{"waker"}));
    waker->target = late;
    EXPECT_EQ(frame(), (Order{"waker", "late"})) << "its turn was still to come";
    waker->target = early;
    EXPECT_EQ(frame(), (Order{"waker"})) << "its turn had passed";
    // The wake that came too late in the frame before is not lost; it takes effect here.
    EXPECT_EQ(frame(), (Order{"early", "waker"}));
    // Woken in reverse order on purpose: the pass must still follow creation order, not wake
    // order.
    late->Wake();
    early->Wake();
    EXPECT_EQ(frame(), (Order{"early", "waker", "late"}));
    GameObject::Create("later")->AddComponent<Sleeper>(&order, "later");
    late->Wake();
    // "early" was not woken again after its last Update, so it is absent.
    EXPECT_EQ(frame(), (Order{"waker", "late", "later"})) << "a new component joins the listed ones";
}

struct CountingSystem : EngineSystem {};
struct OtherSystem : EngineSystem {};
// Is also a CountingSystem, so it can answer a look-up for either type.
struct DerivedSystem : CountingSystem {};

// The answer for a type is kept between calls: one added later must still be found, by its own
// type and by a type it derives from, and the first of a type stays the one answered.
TEST_F(EngineTest, SystemsAreFoundByTypeAlsoWhenAddedAfterALookUp) {
    // Asking before anything is added makes "none" the kept answer, which must not outlive a later
    // AddSystem.
    EXPECT_EQ(engine.GetSystem<CountingSystem>(), nullptr);
    EXPECT_EQ(engine.GetSystem<OtherSystem>(), nullptr);
    auto* other = engine.AddSystem(std::make_unique<OtherSystem>());
    EXPECT_EQ(engine.GetSystem<OtherSystem>(), other);
    EXPECT_EQ(engine.GetSystem<CountingSystem>(), nullptr) << "asked again after a system was added";
    auto* derived = engine.AddSystem(std::make_unique<DerivedSystem>());
    EXPECT_EQ(engine.GetSystem<CountingSystem>(), derived);
    EXPECT_EQ(engine.GetSystem<DerivedSystem>(), derived);
    // An exact match does not displace the derived system, which was added earlier and already
    // answers for this type.
    engine.AddSystem(std::make_unique<CountingSystem>());
    EXPECT_EQ(engine.GetSystem<CountingSystem>(), derived) << "the first of the type, as before";
    EXPECT_EQ(engine.GetSystem<OtherSystem>(), other);
}

TEST_F(EngineTest, FindByNameActiveOnlyPathIncludesInactiveTypeActiveOnly) {
    GameObject* root = GameObject::Create("Root");
    GameObject* panel = GameObject::Create("Panel", root);
    GameObject* text = GameObject::Create("Text_Info", panel);
    text->AddComponent<Recorder>(&log, "t");
    // Only the panel is switched off. The text's own flag stays on, so the look-ups below show
    // that an inactive parent hides it too.
    panel->SetActive(false);
    EXPECT_EQ(engine.Find("Text_Info"), nullptr);
    EXPECT_EQ(root->Find("Panel/Text_Info"), text);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    panel->SetActive(true);
    EXPECT_EQ(engine.Find("Text_Info"), text);
    EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(EngineTest, FindKeptSearchesAgainOnceTheKeptObjectNoLongerAnswers) {
    GameObject* first = GameObject::Create("Popup");
    Ref<GameObject> kept;
    // The second argument is both input and output: a successful search stores its result there
    // for the next call.
    ASSERT_EQ(engine.FindKept("Popup", kept), first);
    EXPECT_EQ(kept.get(), first);
    // Each way the kept object stops answering to the name: the search finds the other one.
    const struct {
        const char* what;
        void (*change)(GameObject*);
    } cases[] = {
        {"deactivated", [](GameObject* o) { o->SetActive(false); }},
        {"renamed", [](GameObject* o) { o->name = "Gone"; }},
        {"destroyed", [](GameObject* o) { Destroy(o); }},
    };
    // Each round leaves the newly created object as the one active "Popup", and it becomes the
    // kept one of the next round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* kept1 = engine.FindKept("Popup", kept);
        ASSERT_NE(kept1, nullptr);
        // Two objects now answer to the name, so getting the older one back shows that the kept
        // one is preferred.
        GameObject* other = GameObject::Create("Popup");
        EXPECT_EQ(engine.FindKept("Popup", kept), kept1);  // still answers: no search
        c.change(kept1);
        // Destroy takes effect at the end of a frame; the other two changes would not need this.
        engine.Tick(kFrame);
        EXPECT_EQ(engine.FindKept("Popup", kept), other);
    }
    Destroy(engine.Find("Popup"));
    engine.Tick(kFrame);
    // A search that finds nothing also empties the kept reference.
    EXPECT_EQ(engine.FindKept("Popup", kept), nullptr);
    EXPECT_EQ(kept.get(), nullptr);
}

TEST_F(EngineTest, SiblingOrderMovesAndLayoutFollowsParents) {
    GameObject* parent = GameObject::Create("P");
    parent->rectTransform().anchoredPosition = {100, 50};
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b", parent);
    // Moving b to the front pushes a from index 0 to 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->rectTransform().anchoredPosition = {0, -530};
    // The parent's (100, 50) plus the local (0, -530) gives (100, -480), with no Tick in between.
    EXPECT_EQ(a->WorldPosition(), (Vector2{100, -480}));
    a->SetWorldPosition({0, 0});
    // Setting a world position solves for the local one: (0, 0) minus the parent's (100, 50).
    EXPECT_EQ(a->rectTransform().anchoredPosition, (Vector2{-100, -50}));
}

TEST_F(EngineTest, SceneLoadReplacesObjectsAndPersistentOnesSurvive) {
    int builds = 0;
    engine.RegisterScene("One", [&] {
        ++builds;
        GameObject::Create("InOne");
    });
    engine.RegisterScene("Two", [] { GameObject::Create("InTwo"); });
    ASSERT_TRUE(engine.LoadScene("One"));
    engine.Tick(kFrame);
    // Made while scene "One" is active, so without the next call it would go when "Two" replaces
    // that scene.
    GameObject* keeper = GameObject::Create("Keeper");
    engine.DontDestroyOnLoad(keeper);
    Ref<GameObject> inOne = engine.Find("InOne");
    EXPECT_TRUE(inOne);
    // Scenes are numbered from 0 in the order they were registered, so 1 is "Two".
    engine.LoadScene(1);
    engine.Tick(kFrame);
    EXPECT_FALSE(inOne);
    EXPECT_NE(engine.Find("InTwo"), nullptr);
    EXPECT_EQ(engine.Find("Keeper"), keeper);
    EXPECT_EQ(engine.activeScene()->name, "Two");
    // An unknown name is refused and the active scene stays, as the reload by its index relies on.
    EXPECT_FALSE(engine.LoadScene("Three"));
    engine.LoadScene(engine.activeScene()->buildIndex);  // reload
    engine.Tick(kFrame);
    EXPECT_NE(engine.Find("InTwo"), nullptr);
    // Neither loading "Two" nor reloading it ran the builder of "One" again.
    EXPECT_EQ(builds, 1);
}

TEST(RandomTest, RangesAndDeterminism) {
    // Equal seeds must give equal numbers as long as both generators make the same draws in the
    // same order.
    RandomEngine a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const int n = a.Range(18564, 36948);
        EXPECT_GE(n, 18564);
        // The upper bound is excluded for whole numbers but allowed for floats.
        EXPECT_LT(n, 36948);
        EXPECT_EQ(n, b.Range(18564, 36948));
        const float f = a.Range(0.75f, 2.0f);
        EXPECT_GE(f, 0.75f);
        EXPECT_LE(f, 2.0f);
        // The result is not needed, but the draw is: without it b would fall one behind and the
        // next whole numbers would differ.
        b.Range(0.75f, 2.0f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}

// A saved state goes on with the same numbers wherever it is read: its text names the seed and
// the draws since (the C++ libraries' own texts of the generator differ). Anything else is refused.
TEST(RandomTest, ASavedStateGoesOnWithTheSameNumbers) {
    RandomEngine a(7);
    // Seeding again replaces the 7, so the saved text must name 11 and count the draws from here.
    a.InitState(11);
    for (int i = 0; i < 500; ++i) a.value();
    EXPECT_EQ(a.SaveState(), "11 500");
    // Built with another seed, so equal numbers afterwards can only come from the loaded state.
    RandomEngine b(3);
    ASSERT_TRUE(b.LoadState(a.SaveState()));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Range(0, 1 << 30), b.Range(0, 1 << 30)) << i;
    // Missing fields, a negative count, a seed of 2^32 (one more than 32 bits hold), a huge count,
    // and text or a number after the two fields.
    for (const char* bad : {"", "11", "11 -1", "4294967296 0", "11 99999999999", "11 5 x", "7 0 3"}) {
        RandomEngine c(5);
        EXPECT_FALSE(c.LoadState(bad)) << bad;
        // A refused text must not leave a half-read state behind: seed 5 with no draws is what the
        // constructor set.
        EXPECT_EQ(c.SaveState(), "5 0") << "unchanged by " << bad;
    }
}

TEST(NumberTextTest, ShortestFormAndBankersRounding) {
    EXPECT_EQ(FloatToText(100.f), "100");
    EXPECT_EQ(FloatToText(97.5f), "97.5");
    // Negative zero loses its sign.
    EXPECT_EQ(FloatToText(-0.f), "0");
    // The float nearest to 0.1 is not exactly 0.1; the text is the shortest form, without the
    // stray digits.
    EXPECT_EQ(FloatToText(0.1f), "0.1");
    // Halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4, and -0.5 to 0.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-0.5f), 0);
}

}  // namespace
}  // namespace wl
