/*
 * Links a component to its object and to the current engine. Enabling and resting change local
 * flags and notify the engine if there is one, while delayed calls and coroutines are forwarded to
 * it with this component as owner and need a current engine. Named operations live in two maps,
 * one for bodies without an argument and one for those taking an integer.
 */
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace wl {

Component::~Component() = default;

RectTransform& Component::rectTransform() const { return gameObject_->rectTransform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

void Component::RestFromUpdates() {
    // Repeated calls end here, so the engine is told only about real changes.
    if (resting_) return;
    resting_ = true;
    if (Engine::HasCurrent()) Engine::Current().UpdateRestChanged(false);
}

void Component::WakeForUpdates() {
    if (!resting_) return;
    resting_ = false;
    if (Engine::HasCurrent()) Engine::Current().UpdateRestChanged(true);
}

void Component::ChangeEnabled(bool enabled) {
    enabled_ = enabled;
    if (Engine::HasCurrent()) Engine::Current().StartsMayBeDue();
    // Before Awake or on an inactive object only the flag changes; neither callback runs here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the call, so an OnEnable that disables its own component gets its OnDisable
        // at once.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::RegisterMethod(const std::string& method, std::function<void()> body) {
    methods_[method] = std::move(body);
}

void Component::RegisterMethodInt(const std::string& method, std::function<void(int)> body) {
    intMethods_[method] = std::move(body);
}

bool Component::HasMethod(const std::string& method) const {
    return methods_.count(method) > 0 || intMethods_.count(method) > 0;
}

bool Component::CallMethod(const std::string& method, int arg) {
    // The map without arguments is searched first: a name registered in both runs that body, and
    // arg is ignored.
    if (auto it = methods_.find(method); it != methods_.end()) {
        // Copy: the body may replace the registration or destroy nothing but itself.
        auto body = it->second;
        body();
        return true;
    }
    if (auto it = intMethods_.find(method); it != intMethods_.end()) {
        auto body = it->second;
        body(arg);
        return true;
    }
    Debug::LogError(std::string(TypeName()) + " has no operation '" + method + "'");
    return false;
}

void Component::Invoke(const std::string& method, float seconds) { Engine::Current().AddInvoke(this, method, seconds); }
void Component::CancelInvoke(const std::string& method) { Engine::Current().CancelInvokes(this, &method); }
void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return Engine::Current().HasInvoke(this, method); }
void Component::StartCoroutine(Routine routine) { Engine::Current().StartRoutine(this, std::move(routine)); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace wl
