#include "platform/core/Globals.h"

namespace wl::Globals {

namespace {
std::map<std::string, std::function<GlobalValue_t()>>& Readers() {
    static std::map<std::string, std::function<GlobalValue_t()>> readers;
    return readers;
}
}  // namespace

void Register(const std::string& name, std::function<GlobalValue_t()> read) { Readers()[name] = std::move(read); }

std::map<std::string, GlobalValue_t> ReadAll() {
    std::map<std::string, GlobalValue_t> values;
    for (const auto& [name, read] : Readers()) values[name] = read();
    return values;
}

bool Read(const std::string& name, GlobalValue_t& out) {
    auto it = Readers().find(name);
    if (it == Readers().end()) return false;
    out = it->second();
    return true;
}

}  // namespace wl::Globals
