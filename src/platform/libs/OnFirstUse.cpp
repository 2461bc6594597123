#include "platform/libs/OnFirstUse.h"

#include <dlfcn.h>

#include <cstdio>

namespace wl {

void* LibraryOnFirstUse::Find(const char* symbol) {
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_GLOBAL);
        // Plain stderr: the engine's log may not be there yet (workers call too).
        if (!handle_) std::fprintf(stderr, "[error] cannot load %s: %s\n", soname_, dlerror());
    });
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, symbol);
    if (!found) std::fprintf(stderr, "[error] %s has no %s\n", soname_, symbol);
    return found;
}

}  // namespace wl
