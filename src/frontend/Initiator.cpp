#include "frontend/Initiator.h"

namespace wl {

void Initiator::Awake() {
    if (FirstBool || !AdObj) return;
    FirstBool = true;
    // Kept from the start: the first scene may hand over to the next before these objects start.
    Engine::Current().DontDestroyOnLoad(Instantiate(*AdObj));
}

}  // namespace wl
