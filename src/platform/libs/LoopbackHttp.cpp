// The sign-in's loopback HTTP server, a module built beside the game and opened at the first
// provider sign-in.
#include "platform/services/signin/LoopbackHttp.h"

#include "platform/libs/OnFirstUse.h"

namespace {
wl::LibraryOnFirstUse& Module() {
    static wl::LibraryOnFirstUse library(WL_LOOPBACK_MODULE);
    return library;
}
}  // namespace

WL_FORWARD(Module, wl::LoopbackHttp*, wl_loopback_http_new, (void), (), nullptr)
