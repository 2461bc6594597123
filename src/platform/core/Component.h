#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace wl {

class GameObject;
class Collider2D;
struct RectTransform;

/// What a solid contact reports to each side: the other object.
struct Collision2D {
    GameObject* gameObject = nullptr;  // the other object
    Collider2D* collider = nullptr;    // the other collider
};

/// Declares the type name used by the scene dump and the script runner, and the type's tag: an
/// object of its own, with one address in the whole program, that tells the exact type apart
/// without a dynamic_cast (which compares type names as strings on a miss).
#define WL_COMPONENT(Type)                                      \
public:                                                         \
    static constexpr const char* kTypeName = #Type;             \
    static inline const char kTypeTag = 0;                      \
    const char* TypeName() const override { return kTypeName; } \
    const void* TypeTag() const override { return &kTypeTag; }  \
                                                                \
private:

/// Behaviour attached to a scene object. The engine calls the lifecycle methods:
/// Awake when the object is (or first becomes) active, OnEnable/OnDisable on activation changes,
/// Start once before the first Update, Update every frame, FixedUpdate every physics step,
/// the contact callbacks after each physics step, OnApplicationQuit and OnDestroy.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    virtual const char* TypeName() const = 0;
    virtual const void* TypeTag() const = 0;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform& rectTransform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    /// Inline for the frequent call that changes nothing.
    void set_enabled(bool enabled) {
        if (enabled_ != enabled) ChangeEnabled(enabled);
    }
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // --- named operations (delayed calls, buttons, scripts) -------------------------------
    /// Makes `method` callable by name (Invoke, button clicks, the script runner).
    void RegisterMethod(const std::string& method, std::function<void()> body);
    /// The same for operations that take one integer (e.g. "OnEmojiShow").
    void RegisterMethodInt(const std::string& method, std::function<void(int)> body);
    bool HasMethod(const std::string& method) const;
    /// Runs a registered operation; `arg` is used by integer operations. False when unknown.
    bool CallMethod(const std::string& method, int arg = 0);

    /// Calls the named method after `seconds` of game time (on the main thread, in the frame loop).
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    /// Starts a timed routine owned by this component; it ends with the object.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // --- lifecycle ------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The base versions only tell the engine that the component has none, so that it is left out
    // of the per-frame and per-step passes (and of the stays reported every step) from then on.
    // Overrides never call them.
    virtual void Update() { hasNoUpdate_ = true; }
    virtual void FixedUpdate() { hasNoFixedUpdate_ = true; }
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) { hasNoTriggerStay_ = true; }
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

protected:
    // A component whose Update has nothing to do until an event of its own (a play, a trigger)
    // rests: the per-frame pass steps over it at the cost of one test, and it is back at its own
    // place in the order the moment the event wakes it, in the same frame if its turn is still to
    // come. Only for an Update that would change nothing while resting.
    void RestFromUpdates();
    void WakeForUpdates();

private:
    friend class Engine;
    friend class GameObject;
    friend class ContactEvents;
    void ChangeEnabled(bool enabled);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool hasNoUpdate_ = false;
    bool hasNoFixedUpdate_ = false;
    bool hasNoTriggerStay_ = false;
    bool resting_ = false;     // see RestFromUpdates
    bool destroying_ = false;  // its object is being deleted: the engine drops it from its lists
    long sequence_ = 0;        // creation order
    std::map<std::string, std::function<void()>> methods_;
    std::map<std::string, std::function<void(int)>> intMethods_;
};

/// `component` as a T, or nullptr: by its type tag where nothing can derive from T, else by
/// dynamic_cast.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        static_assert(std::is_same_v<decltype(&T::TypeTag), const void* (T::*)() const>,
                      "a final component declares WL_COMPONENT itself");
        return component->TypeTag() == &T::kTypeTag ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace wl
