#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Covering.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace wl {

/// Builds a scene's objects (the designers' layout, written as code).
using SceneBuilder = std::function<void()>;
/// Builds a template's subtree under `parent` and returns its root.
using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;

/// A template registered under a resource path; Instantiate builds a whole new copy of it.
struct Prefab {
    std::string path;
    PrefabBuilder build;
};

/// The engine: scene tree, frame loop, time, delayed calls, routines and the systems that
/// the platform plugs in. One engine is current at a time (tests make one each).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; only valid while one exists.
    static Engine& Current();
    static bool HasCurrent();

    // --- frame loop -----------------------------------------------------------------------
    /// Runs one frame of `frameSeconds` (unscaled). The order of a frame is written here once.
    void Tick(float frameSeconds);
    /// Calls OnApplicationQuit on every live component (the application is quitting).
    void NotifyQuit();

    // --- systems --------------------------------------------------------------------------
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        systemsFound_.clear();  // an answer "none" may no longer hold
        return raw;
    }
    /// The first system of type T (or derived from it), or null. Asked every frame (input, physics,
    /// the sheep's contacts), so each type's answer is kept until a system is added.
    template <class T>
    T* GetSystem() const {
        static const size_t slot = NewSystemSlot();  // one per type, for every engine
        if (slot < systemsFound_.size() && systemsFound_[slot].known) return static_cast<T*>(systemsFound_[slot].found);
        T* typed = nullptr;
        for (const auto& s : systems_)
            if ((typed = dynamic_cast<T*>(s.get()))) break;
        if (slot >= systemsFound_.size()) systemsFound_.resize(slot + 1);
        systemsFound_[slot] = {true, typed};
        return typed;
    }

    // --- objects --------------------------------------------------------------------------
    /// Marks `object` (and its subtree) for destruction at the end of this frame.
    void Destroy(GameObject* object);
    /// Marks `object` for destruction once `seconds` of game time have passed.
    void Destroy(GameObject* object, float seconds);
    /// Keeps a root object (and its subtree) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    /// Active object by name in the loaded scenes (persistent ones included), or nullptr.
    GameObject* Find(const std::string& name) const;
    /// Find for a name looked up every frame or step, where at most one active object has the
    /// name: the object found last time (kept in `last`) answers as long as it is alive, active
    /// and still so named, and the tree is searched only when it does not.
    GameObject* FindKept(const std::string& name, Ref<GameObject>& last) const;
    /// Every live component of type T on active objects (enabled or not), in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    template <class T>
    T* FindObjectOfType() const;  // the first of FindObjectsOfType, without gathering the rest
    /// Calls `visit` for every object of the loaded scenes in tree order.
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const;

    // --- templates ------------------------------------------------------------------------
    void RegisterPrefab(const std::string& path, PrefabBuilder build);
    /// The template at `path`, or nullptr (logged) when there is none.
    const Prefab* LoadPrefab(const std::string& path) const;
    /// Builds a copy of the template under `parent`; its components' Awake runs before it returns.
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    // --- scenes ---------------------------------------------------------------------------
    /// Scenes get build indices in the order they are registered.
    void RegisterScene(const std::string& name, SceneBuilder build);
    /// Requests a scene load; it happens at the start of the next frame. False if unknown.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    /// Loads the requested scene at once (the driver uses this to start before the first frame).
    void ApplyPendingSceneLoad();
    Scene* activeScene() const { return active_.get(); }
    /// The build index of the scene the next frame loads, or -1.
    int pendingSceneIndex() const { return pendingScene_; }
    /// Called with the build index of every scene about to be built, after the scene before it
    /// has unloaded (a replay takes the state the new scene starts from here).
    void SetSceneBuildObserver(std::function<void(int buildIndex)> observer) { buildObserver_ = std::move(observer); }
    Scene* persistentScene() const { return persistent_.get(); }
    int sceneCount() const { return static_cast<int>(sceneBuilders_.size()); }
    const std::string& sceneName(int buildIndex) const { return sceneBuilders_.at(buildIndex).first; }

    // --- delayed calls and routines (used through Component) ------------------------------
    void AddInvoke(Component* owner, const std::string& method, float seconds);
    void CancelInvokes(const Component* owner, const std::string* method);
    bool HasInvoke(const Component* owner, const std::string& method) const;
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);

    // --- construction batches -------------------------------------------------------------
    /// While a batch is open, new components wait; Awake/OnEnable run when the outermost closes,
    /// so builders can set fields after AddComponent.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    /// Something that decides whether a component may start has changed (it was enabled, woke or
    /// its object became active): the next frame looks for pending starts again.
    void StartsMayBeDue() { startsMayBeDue_ = true; }
    /// A component began or ended resting from the per-frame pass (Component::RestFromUpdates).
    void UpdateRestChanged(bool woke) {
        awakeListed_ = false;
        wokenInPass_ = wokenInPass_ || (woke && inUpdatePass_);
    }

    // --- the covering layer ---------------------------------------------------------------
    /// What covers the screen above the game (full-screen ads, forms, dialogs).
    CoverLayer& covers() { return covers_; }
    const CoverLayer& covers() const { return covers_; }
    /// Whether `object` stands still this frame: a cover holds the game, the object belongs to
    /// the loaded scene and is no part of a cover. A held object's components get no Start,
    /// Update or FixedUpdate, its delayed calls, routines, timed destruction and tweens do not
    /// age, and the physics world (which only the loaded scene fills) does not step. The
    /// persistent scene (the ad layer, the services) goes on, as the system does on a phone.
    bool IsHeld(const GameObject* object) const;

    // --- state ----------------------------------------------------------------------------
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomEngine& random() { return random_; }
    const RandomEngine& random() const { return random_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    long frameCount() const { return time_.frameCount; }
    /// Game time not yet taken by a fixed step (a replay starts where the recording found it).
    float fixedAccumulator() const { return fixedAccumulator_; }
    /// Live components (between frames: every entry is one).
    size_t componentCount() const { return components_.size(); }
    void SetFixedAccumulator(float seconds) { fixedAccumulator_ = seconds; }

private:
    friend class GameObject;
    friend class Component;
    struct PendingInvoke {
        Ref<Component> owner;
        std::string method;
        double dueTime;
        long sequence;
    };
    struct RunningRoutine {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        bool stopRequested = false;
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    void RunPendingStarts();
    void JoinPasses(Component* component);
    void RunFixedSteps();
    void RunUpdates();
    void RunUpdate(size_t index);
    void ListAwakeUpdaters();
    void RunDueInvokes();
    void RunDueRoutines();
    void RunDestruction();
    void CompactComponents();
    void ComponentAdded(Component* component);
    void ActivateComponent(Component* component);
    void ActivationChanged(GameObject* object, bool nowActive);
    void DestroyNow(GameObject* object);
    void NotifyDestroyed(GameObject* object);
    void ResumeRoutine(RunningRoutine& routine);
    void UnloadScene(std::unique_ptr<Scene>& scene);
    bool IsHeld(const Component* component) const;
    void AgeHeldTimers(float seconds);

    TimeState time_;
    CoverLayer covers_;
    bool gameHeld_ = false;  // a cover holds the game in this frame
    RandomEngine random_;
    MainThreadQueue mainThread_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct FoundSystem {
        bool known = false;
        void* found = nullptr;  // the T* GetSystem<T> answered, for the type of the slot
    };
    static size_t NewSystemSlot();
    mutable std::vector<FoundSystem> systemsFound_;  // by the slot of the type asked for
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
    int pendingScene_ = -1;
    std::function<void(int)> buildObserver_;
    std::map<std::string, Prefab> prefabs_;
    // Every list below is in creation order; destroyed entries are nulled and compacted at frame end.
    std::vector<Component*> components_;  // every live component
    std::vector<Component*> unstarted_;   // not started yet
    bool startsMayBeDue_ = false;
    // Started components whose Update / FixedUpdate is their own; a component whose base version
    // runs once leaves the list for good.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    // The places in updaters_ of the components that were not resting when last listed: the
    // per-frame pass visits only these, until a component rests or wakes or the list changes.
    std::vector<uint32_t> awakeUpdaters_;
    bool awakeListed_ = false;
    bool inUpdatePass_ = false;
    bool wokenInPass_ = false;  // a component woke during this pass
    long componentSequence_ = 0;
    bool listsHaveGaps_ = false;
    std::vector<Component*> awaitingActivation_;
    std::vector<PendingInvoke> invokes_;
    long invokeSequence_ = 0;
    std::vector<RunningRoutine> routines_;
    Routine::Handle resuming_;  // the routine being resumed now, if any
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    int constructionDepth_ = 0;
    float fixedAccumulator_ = 0;
};

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : components_)
        if (c && c->gameObject()->activeInHierarchy())
            if (auto* typed = ComponentAs<T>(c)) found.push_back(typed);
    return found;
}

template <class T>
T* Engine::FindObjectOfType() const {
    for (Component* c : components_)
        if (c && c->gameObject()->activeInHierarchy())
            if (auto* typed = ComponentAs<T>(c)) return typed;
    return nullptr;
}

// --- Unity-flavoured facades over the current engine ------------------------------------

inline GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return Engine::Current().Instantiate(prefab, parent);
}
inline void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
inline void Destroy(GameObject* object, float seconds) { Engine::Current().Destroy(object, seconds); }

namespace Resources {
inline const Prefab* Load(const std::string& path) { return Engine::Current().LoadPrefab(path); }
}  // namespace Resources

namespace SceneManager {
inline bool LoadScene(const std::string& name) { return Engine::Current().LoadScene(name); }
inline bool LoadScene(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
inline const Scene& GetActiveScene() { return *Engine::Current().activeScene(); }
}  // namespace SceneManager

template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}

}  // namespace wl
