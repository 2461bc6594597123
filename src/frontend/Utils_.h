#pragma once

namespace wl {

/// The login kinds and the stored-preference key that holds the player's.
struct Utils_ {
    static constexpr int NONE = 0;  // never logged in, or logged out
    static constexpr int Fb = 1;
    static constexpr int GG = 2;  // Google
    static constexpr const char* LOGGED = "LOGGED";
};

}  // namespace wl
