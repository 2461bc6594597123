#include "frontend/Initiator.h"

namespace wl {

void Initiator::Awake() {
    if (FirstBool || !AdObj) return;
    FirstBool = true;
    Instantiate(*AdObj);
}

}  // namespace wl
