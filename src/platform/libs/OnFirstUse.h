#pragma once
#include <mutex>

// Shared libraries that only some runs need (HTTP, sound, picture decoding, text) are loaded when
// one of their functions is first called, not when the program starts: loading them and the
// dozens of libraries they bring costs a headless run more than everything else it does. Each
// library's functions that the game calls are defined here with the library's own signatures and
// forward to the real ones; a function the game starts to use needs one more line in its file.
namespace wl {

/// A shared library opened at the first lookup (thread-safe; it stays loaded for the process).
class LibraryOnFirstUse {
public:
    explicit LibraryOnFirstUse(const char* soname) : soname_(soname) {}
    /// The address of `symbol`, or null (logged once per library) when the library or the symbol
    /// cannot be found: the caller then answers as the library does when it fails.
    void* Find(const char* symbol);

private:
    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

}  // namespace wl

/// Defines `name` (C linkage) to call the library's own; `failed` is returned when it is missing.
#define WL_FORWARD(library, result, name, params, args, failed)             \
    extern "C" result name params {                                         \
        using Fn = result(*) params;                                        \
        static const Fn real = reinterpret_cast<Fn>(library().Find(#name)); \
        return real ? real args : failed;                                   \
    }
