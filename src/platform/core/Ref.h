#pragma once
#include <memory>

namespace wl {

/// Base of everything a Ref can point at (scene objects and components). When the object is
/// destroyed its life token is cleared, so every Ref to it reads as absent from then on.
class Trackable {
public:
    Trackable() : life_(std::make_shared<Trackable*>(this)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *life_ = nullptr; }

    /// Shared with every Ref; holds this object's address until the object dies.
    const std::shared_ptr<Trackable*>& lifeToken() const { return life_; }

private:
    std::shared_ptr<Trackable*> life_;
};

/// A reference to a scene object or component that reads as absent (nullptr) once its target
/// has been destroyed. Never dangles. Cheap to copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, fields are assigned from raw results of Find
        if (target) life_ = static_cast<const Trackable*>(target)->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or nullptr when it is absent or has been destroyed.
    T* get() const { return life_ && *life_ ? static_cast<T*>(*life_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); }

private:
    std::shared_ptr<Trackable*> life_;
};

}  // namespace wl
