#pragma once
#include <functional>

#include "platform/core/Engine.h"

namespace wl {

/// Wraps a handler that an ad network may call on a thread of its own: the body runs on the main
/// thread at the start of the next frame, and not at all once `owner` is gone. Scene objects and
/// the game's flags are only ever touched from there.
template <class... Args, class Owner, class Body>
std::function<void(Args...)> OnMainThread(Owner* owner, Body body) {
    MainThreadQueue* queue = &Engine::Current().mainThread();
    Ref<Owner> self(owner);
    return [queue, self, body](Args... args) {
        queue->Post([self, body, args...] {
            if (Owner* o = self.get()) body(*o, args...);
        });
    };
}

}  // namespace wl
