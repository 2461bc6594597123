/*
 * Runs the frame loop and owns what lives in it: two scene trees, the component lists, delayed
 * calls, routines and the plugged-in systems. Tick fixes the order of a frame, and the other
 * methods mostly fill or empty the lists that its steps work through. Game code called from a step
 * may add, stop or destroy things, so passes work by index up to a count taken beforehand, entries
 * are nulled rather than erased, and lists are swapped out before they are run. New components
 * pass through activation (Awake, OnEnable), then a pending start, and then join the update passes
 * in creation order.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"

namespace wl {

namespace {
Engine* g_current = nullptr;
[[maybe_unused]] const bool kTracked = ProcessState::Track(g_current);
}  // namespace

Scene::~Scene() = default;

Engine::Engine() {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // An empty, unnamed scene stands in until the first load, so searches and visits can use
    // active_ without a null check.
    active_ = std::make_unique<Scene>("", -1);
}

// The scenes go first, while g_current and the systems still exist: OnDisable and OnDestroy may
// ask for the current engine (a Covering does), and DestroyNow tells every system about each
// object. Routines left over after that are freed by hand, since a coroutine handle does not free
// its frame.
Engine::~Engine() {
    UnloadScene(active_);
    UnloadScene(persistent_);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    systemsFound_.clear();
    systems_.clear();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

size_t Engine::NewSystemSlot() {
    // Shared by all engines and never reset, so a type keeps its slot number for the whole
    // process.
    static std::atomic<size_t> next{0};
    return next++;
}

// The order of one frame. Everything else in the engine serves one of these steps.
void Engine::Tick(float frameSeconds) {
    time_.Advance(frameSeconds);
    ApplyPendingSceneLoad();
    mainThread_.Drain();  // service continuations
    // Decided once per frame, after the scene load and the continuations, which may raise or close
    // a cover. All later steps then agree on whether the game is held.
    gameHeld_ = covers_.HoldsGame();
    if (gameHeld_) AgeHeldTimers(time_.deltaTime);
    RunPendingStarts();
    RunFixedSteps();  // FixedUpdate, physics, contact callbacks
    for (auto& s : systems_) s->SampleInput();
    RunUpdates();
    RunDueInvokes();
    RunDueRoutines();
    for (auto& s : systems_) s->LateFrame(time_.deltaTime);  // tweens
    for (auto& s : systems_) s->Draw();
    // Destroy only queues, so objects destroyed by the steps above still exist for LateFrame and
    // Draw of this frame.
    RunDestruction();
    CompactComponents();
    for (auto& s : systems_) s->EndOfFrame();  // stored preferences reach the file
}

void Engine::NotifyQuit() {
    const size_t count = components_.size();
    // Indexing up to the old count lets a handler add components, which may move the vector's
    // storage; the new ones are not told.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]) c->OnApplicationQuit();
}

// --- lifecycle ------------------------------------------------------------------------------

void Engine::ComponentAdded(Component* component) {
    component->sequence_ = componentSequence_++;
    components_.push_back(component);
    unstarted_.push_back(component);
    startsMayBeDue_ = true;
    if (constructionDepth_ > 0)
        awaitingActivation_.push_back(component);
    else
        ActivateComponent(component);
}

// Brings a component as far as its object's state allows, and may be called again at any time. On
// an inactive object it does nothing; ActivationChanged calls it again later. Both flags are set
// before their callbacks, so a callback that leads back here cannot run twice.
void Engine::ActivateComponent(Component* c) {
    if (!c->gameObject_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        startsMayBeDue_ = true;
        c->Awake();
    }
    // Activity is tested again because Awake may have switched the object off.
    if (c->enabled_ && !c->enabledCalled_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void Engine::EndConstruction() {
    assert(constructionDepth_ > 0);
    // Batches nest: with a depth of 2, the inner close only lowers it to 1, and the outer close
    // activates everything.
    if (--constructionDepth_ > 0) return;
    while (!awaitingActivation_.empty()) {
        std::vector<Component*> batch;
        // Awake may build more objects, which would change the list under the loop. The swap
        // leaves it an empty list to fill, and the outer loop picks up what remains there.
        batch.swap(awaitingActivation_);
        for (Component* c : batch) ActivateComponent(c);
    }
}

// Gathers the subtree, parents before children, as Refs, because the callbacks run over the result
// may destroy some of its components.
static void CollectComponents(GameObject* object, std::vector<Ref<Component>>& out) {
    for (const auto& c : object->components()) out.emplace_back(c.get());
    for (const auto& child : object->children()) CollectComponents(child.get(), out);
}

void Engine::ActivationChanged(GameObject* object, bool nowActive) {
    startsMayBeDue_ = true;
    std::vector<Ref<Component>> affected;
    CollectComponents(object, affected);
    for (const auto& ref : affected) {
        Component* c = ref.get();
        if (!c) continue;
        if (nowActive) {
            // Components still waiting for their construction batch get Awake when it closes.
            if (constructionDepth_ > 0 && !c->awoken_) continue;
            ActivateComponent(c);
        } else if (c->enabledCalled_ && !c->gameObject_->activeInHierarchy()) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

// Only a change of activity, enabling or waking can make a waiting component ready, so a frame
// after none of these skips the look at the waiting ones.
void Engine::RunPendingStarts() {
    if (!startsMayBeDue_) return;
    // Set before the loop and not after it: a Start that wakes or activates something raises the
    // flag again, and that must survive into the next frame.
    startsMayBeDue_ = gameHeld_;             // a held component starts once the hold is over
    const size_t count = unstarted_.size();  // components made during the pass join the next one
    for (size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled() && !IsHeld(c)) {
            c->started_ = true;
            unstarted_[i] = nullptr;
            listsHaveGaps_ = true;
            // Joining here, ahead of the fixed steps and updates in Tick, lets a component get its
            // first Update in the frame it starts.
            JoinPasses(c);
            c->Start();
        }
    }
}

// A started component joins the update passes at its place in creation order.
void Engine::JoinPasses(Component* component) {
    const auto byCreation = [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; };
    awakeListed_ = false;  // places in updaters_ move
    for (auto* list : {&updaters_, &fixedUpdaters_}) {
        std::erase(*list, nullptr);  // the order search needs every entry
        // Components mostly start in the order they were made, so appending is tried first. One
        // that was inactive for a while goes back to its place: sequence 5 joining 3, 7 is
        // inserted before 7.
        if (list->empty() || byCreation(list->back(), component))
            list->push_back(component);
        else
            list->insert(std::upper_bound(list->begin(), list->end(), component, byCreation), component);
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    constexpr float step = TimeState::kFixedDeltaTime;
    // Takes whole steps and keeps the rest: 2.5 steps of saved time run two and leave half a step
    // for later frames. The small tolerance keeps float rounding from putting off a step that is
    // due.
    while (fixedAccumulator_ >= step - 1e-6f) {
        fixedAccumulator_ -= step;
        const size_t count = fixedUpdaters_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdaters_[i];
            if (!c || !c->isActiveAndEnabled() || (gameHeld_ && IsHeld(c))) continue;
            c->FixedUpdate();
            if (c->hasNoFixedUpdate_) {
                fixedUpdaters_[i] = nullptr;
                listsHaveGaps_ = true;
            }
        }
        // A held frame still takes its steps off the accumulator, so no backlog of physics steps
        // is run at once when the hold ends.
        if (gameHeld_) continue;  // the physics world is the loaded scene's
        for (auto& s : systems_) s->FixedStep(step);
    }
}

// Inline: it runs for every awake component every frame.
[[gnu::always_inline]] inline void Engine::RunUpdate(size_t index) {
    Component* c = updaters_[index];
    // gameHeld_ is tested ahead of IsHeld to spare the walk up the tree in frames without a hold.
    if (!c || c->resting_ || !c->isActiveAndEnabled() || (gameHeld_ && IsHeld(c))) return;
    c->Update();
    if (c->hasNoUpdate_) {
        updaters_[index] = nullptr;
        listsHaveGaps_ = true;
    }
}

// The pass visits the components listed awake, in their order; it is the pass over every entry
// of updaters_ but for the resting ones, which that pass would step over. A component woken
// during the pass may have its turn still to come, so from then on the pass goes over every
// entry again. Nothing enters or leaves updaters_ during the pass (entries only turn null), so
// the places stay valid.
void Engine::RunUpdates() {
    const size_t count = updaters_.size();  // components made during the pass join the next one
    if (!awakeListed_) ListAwakeUpdaters();
    inUpdatePass_ = true;
    wokenInPass_ = false;
    // Say places 0 to 4 exist and 0 and 3 are awake. If 0 wakes 1, the inner loop goes over 1, 2,
    // 3 and 4, and RunUpdate steps over those still resting. A component woken at an earlier place
    // than the current one waits for the next frame.
    for (const uint32_t i : awakeUpdaters_) {
        RunUpdate(i);
        if (!wokenInPass_) continue;
        for (size_t j = i + 1; j < count; ++j) RunUpdate(j);
        break;
    }
    inUpdatePass_ = false;
}

void Engine::ListAwakeUpdaters() {
    awakeUpdaters_.clear();
    for (size_t i = 0; i < updaters_.size(); ++i)
        if (const Component* c = updaters_[i]; c && !c->resting_) awakeUpdaters_.push_back(static_cast<uint32_t>(i));
    awakeListed_ = true;
}

void Engine::CompactComponents() {
    if (!listsHaveGaps_) return;
    listsHaveGaps_ = false;
    // std::erase keeps the order of what remains, which the search in JoinPasses relies on.
    for (auto* list : {&components_, &unstarted_, &updaters_, &fixedUpdaters_}) std::erase(*list, nullptr);
    awakeListed_ = false;  // places in updaters_ moved
}

// --- the hold under a cover -------------------------------------------------------------------

bool Engine::IsHeld(const GameObject* object) const {
    return gameHeld_ && object && object->scene() == active_.get() && !covers_.IsCoverObject(object);
}

bool Engine::IsHeld(const Component* component) const { return gameHeld_ && IsHeld(component->gameObject()); }

// Held timers do not age: every held frame moves what they wait for one frame on, so the match
// goes on from the same moment once the cover is gone.
void Engine::AgeHeldTimers(float seconds) {
    for (auto& p : invokes_)
        if (const Component* c = p.owner.get(); c && IsHeld(c)) p.dueTime += seconds;
    for (auto& r : routines_)
        if (const Component* c = r.owner.get(); c && r.handle && IsHeld(c)) {
            // RunDueRoutines waits for both the time and the frame, so both have to move.
            r.handle.promise().resumeAtTime += seconds;
            r.handle.promise().resumeAtFrame += 1;
        }
    for (auto& t : timedDestroys_)
        if (IsHeld(t.object.get())) t.dueTime += seconds;
}

// --- delayed calls ----------------------------------------------------------------------------

void Engine::AddInvoke(Component* owner, const std::string& method, float seconds) {
    if (!owner->HasMethod(method)) {
        Debug::LogError(std::string("Invoke: ") + owner->TypeName() + " has no method '" + method + "'");
        return;
    }
    // A negative delay counts as 0. Such a call runs in this frame if it is added before
    // RunDueInvokes, otherwise in the next. The sequence number settles the order of calls due at
    // the same moment.
    invokes_.push_back({Ref<Component>(owner), method, time_.time + std::max(seconds, 0.f), invokeSequence_++});
}

void Engine::CancelInvokes(const Component* owner, const std::string* method) {
    // A null method cancels every call of the owner.
    std::erase_if(invokes_,
                  [&](const PendingInvoke& p) { return p.owner.get() == owner && (!method || p.method == *method); });
}

bool Engine::HasInvoke(const Component* owner, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const PendingInvoke& p) { return p.owner.get() == owner && p.method == method; });
}

void Engine::RunDueInvokes() {
    // The due calls are taken out of invokes_ before any of them runs, because a called method may
    // add or cancel invokes. A call added that way waits for the next frame at the earliest, even
    // with no delay.
    std::vector<PendingInvoke> due;
    const double now = time_.time + 1e-9;
    std::erase_if(invokes_, [&](const PendingInvoke& p) {
        if (!p.owner) return true;
        if (p.dueTime > now) return false;
        due.push_back(p);
        return true;
    });
    // Runs by due time, then by order of asking: calls due at 2.0 (sequence 5), 1.5 (sequence 9)
    // and 2.0 (sequence 3) run as 9, 3, 5.
    std::sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    for (auto& p : due)
        if (Component* c = p.owner.get()) c->CallMethod(p.method);
}

// --- routines ---------------------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
    const Engine& engine = Engine::Current();
    // The small deduction absorbs rounding in the summed time, so the wait does not slip by a
    // frame.
    h.promise().resumeAtTime = engine.time().time + std::max(seconds, 0.f) - 1e-9;
    // Even a wait of 0 seconds gives up the rest of this frame.
    h.promise().resumeAtFrame = engine.frameCount() + 1;
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    // Time 0 has always passed, so the frame count alone decides: 3 frames asked for in frame 100
    // resume in frame 103, and 0 or less counts as 1.
    h.promise().resumeAtTime = 0;
    h.promise().resumeAtFrame = Engine::Current().frameCount() + std::max(frames, 1);
}

void Engine::StartRoutine(Component* owner, Routine routine) {
    // Release hands the coroutine over, so from here on the engine must destroy it: at once if it
    // has finished, otherwise through routines_.
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.resume();  // runs up to its first wait at once
    if (h.done())
        h.destroy();
    else
        routines_.push_back({Ref<Component>(owner), owner, h});
}

// Handles are nulled and their entries left in place, because this may be called from a routine
// while RunDueRoutines is going through the list by index.
void Engine::StopRoutines(const Component* owner) {
    for (auto& r : routines_) {
        if (r.ownerKey != owner || !r.handle) continue;
        if (r.handle == resuming_) {
            r.stopRequested = true;  // it is running right now: destroy it once it has suspended
            continue;
        }
        r.handle.destroy();
        r.handle = {};
    }
}

void Engine::RunDueRoutines() {
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // The handle is copied, and routines_[i] is looked up again after the resume, because a
        // resumed routine may start another and so move the vector's storage.
        Routine::Handle h = routines_[i].handle;
        if (!h) continue;
        if (!routines_[i].owner) {  // the owner is gone, and the routine with it
            h.destroy();
            routines_[i].handle = {};
            continue;
        }
        const auto& promise = h.promise();
        if (time_.time < promise.resumeAtTime || time_.frameCount < promise.resumeAtFrame) continue;
        resuming_ = h;
        h.resume();
        resuming_ = {};
        // A stop requested during the resume is carried out here, now that the coroutine is
        // suspended and may be destroyed.
        if (h.done() || routines_[i].stopRequested) {
            h.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// --- destruction ------------------------------------------------------------------------------

void Engine::Destroy(GameObject* object) {
    // The pending mark keeps an object from being queued twice.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::Destroy(GameObject* object, float seconds) {
    if (!object) return;
    // The object is not marked as pending, so an immediate Destroy can still come first; the entry
    // is then dropped once its Ref is empty.
    timedDestroys_.push_back({Ref<GameObject>(object), time_.time + std::max(seconds, 0.f)});
}

void Engine::RunDestruction() {
    const double now = time_.time + 1e-9;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
        if (!t.object) return true;
        if (t.dueTime > now) return false;
        Destroy(t.object.get());
        return true;
    });
    // OnDisable and OnDestroy may destroy further objects; the loop repeats until none are queued,
    // so those go in the same frame. A Ref is empty when its object already went with a parent.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch)
            if (GameObject* object = ref.get()) DestroyNow(object);
    }
}

// Works in phases over the whole subtree: every OnDisable, then OnDestroy for components that had
// Awake, then the systems, then the engine's lists, and last the memory. Callbacks can therefore
// still reach the other objects of the subtree, and no list keeps a pointer to a freed component.
void Engine::DestroyNow(GameObject* object) {
    std::vector<Ref<Component>> comps;
    CollectComponents(object, comps);
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && c->awoken_) c->OnDestroy();
    for (auto& s : systems_) s->ObjectDestroyed(object);
    for (auto& ref : comps)
        if (Component* c = ref.get()) c->destroying_ = true;
    const auto destroying = [](const Component* c) { return c && c->destroying_; };
    // This has to come before the objects are freed, since the test reads destroying_ from each
    // component. Nulling keeps the places stored in awakeUpdaters_ valid until CompactComponents.
    for (auto* list : {&components_, &unstarted_, &updaters_, &fixedUpdaters_})
        std::replace_if(list->begin(), list->end(), destroying, nullptr);
    listsHaveGaps_ = true;
    std::erase_if(awaitingActivation_, destroying);
    auto owned = object->DetachFromParent();
    owned.reset();
}

// Takes the last root each time and looks at the list afresh, as callbacks may change it.
// DestroyNow detaches the root, which is what brings the loop to its end. The emptied Scene itself
// stays with the caller.
void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // Only roots can be kept: a child is left where it is, as is an object that is already
    // persistent.
    if (!object || object->parent() || object->scene() == persistent_.get()) return;
    auto owned = object->DetachFromParent();
    // The whole subtree changes scene, because IsHeld and the drawing order of covers ask an
    // object for its own scene.
    object->SetSceneRecursive(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
}

// --- finding ----------------------------------------------------------------------------------

static GameObject* FindActive(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name) {
    for (const auto& o : list) {
        // An inactive object hides its whole subtree from the search. Otherwise a parent is tried
        // before its children, and the first match wins.
        if (!o->activeInHierarchy()) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindActive(o->children(), name)) return found;
    }
    return nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
    if (GameObject* found = FindActive(active_->roots_, name)) return found;
    return FindActive(persistent_->roots_, name);
}

GameObject* Engine::FindKept(const std::string& name, Ref<GameObject>& last) const {
    if (GameObject* kept = last.get(); kept && kept->activeInHierarchy() && kept->name == name) return kept;
    GameObject* found = Find(name);
    // A failed search empties `last`, so the next call searches the tree again.
    last = found;
    return found;
}

static void Visit(const std::vector<std::unique_ptr<GameObject>>& list, const std::function<void(GameObject&)>& visit,
                  bool includeInactive) {
    // Goes over the live child lists, so `visit` must not add or remove objects in them.
    for (const auto& o : list) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        visit(*o);
        Visit(o->children(), visit, includeInactive);
    }
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    Visit(active_->roots_, visit, includeInactive);
    Visit(persistent_->roots_, visit, includeInactive);
}

// --- templates and scenes ---------------------------------------------------------------------

void Engine::RegisterPrefab(const std::string& path, PrefabBuilder build) { prefabs_[path] = {path, std::move(build)}; }

const Prefab* Engine::LoadPrefab(const std::string& path) const {
    auto it = prefabs_.find(path);
    if (it == prefabs_.end()) {
        Debug::LogError("no template at resource path '" + path + "'");
        return nullptr;
    }
    // Points into the map, where registering other paths does not move it; registering the same
    // path again replaces its contents.
    return &it->second;
}

GameObject* Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
    // Inside an outer batch this only nests, and Awake then waits until the outer batch closes.
    BeginConstruction();
    GameObject* root = prefab.build(parent);
    EndConstruction();
    return root;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder build) {
    sceneBuilders_.emplace_back(name, std::move(build));
}

bool Engine::LoadScene(const std::string& name) {
    for (size_t i = 0; i < sceneBuilders_.size(); ++i)
        if (sceneBuilders_[i].first == name) return LoadScene(static_cast<int>(i));
    Debug::LogError("no scene named '" + name + "'");
    return false;
}

bool Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // A second request before the next frame replaces the first.
    pendingScene_ = buildIndex;
    return true;
}

void Engine::ApplyPendingSceneLoad() {
    if (pendingScene_ < 0) return;
    // Cleared before anything else runs, so a load requested by the old scene's OnDestroy or the
    // new scene's Awake is kept for the next frame.
    const int index = std::exchange(pendingScene_, -1);
    UnloadScene(active_);
    if (buildObserver_) buildObserver_(index);
    // The new scene is in place before its builder runs, and the batch holds back every Awake
    // until the whole scene is built.
    active_ = std::make_unique<Scene>(sceneBuilders_[static_cast<size_t>(index)].first, index);
    BeginConstruction();
    sceneBuilders_[static_cast<size_t>(index)].second();
    EndConstruction();
}

}  // namespace wl
