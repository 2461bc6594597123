#pragma once
// Shared by the fuzz targets: each parses one input and checks what its parser promises.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Debug.h"

namespace wl::fuzz {

/// Parsers log what they reject; at millions of inputs a second the log is only noise.
inline void SilenceLog() {
    Debug::SetSink([](LogLevel, const std::string&) {});
}

/// A broken promise is a finding: say which one and stop, so libFuzzer keeps the input.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace wl::fuzz
