/*
 * Keeps two tables of callbacks by name, one to read a value and one to write it, and stores no
 * values itself. Reading or writing a name runs its callback at that moment; registering a name
 * again replaces the earlier callback.
 */
#include "platform/core/Globals.h"

namespace wl::Globals {

namespace {
// The table is built on first use, so registering during static initialisation works whatever the
// order of the source files.
std::map<std::string, std::function<GlobalValue_t()>>& Readers() {
    static std::map<std::string, std::function<GlobalValue_t()>> readers;
    return readers;
}
std::map<std::string, std::function<void(const GlobalValue_t&)>>& Writers() {
    static std::map<std::string, std::function<void(const GlobalValue_t&)>> writers;
    return writers;
}
}  // namespace

void Register(const std::string& name, std::function<GlobalValue_t()> read) { Readers()[name] = std::move(read); }

std::map<std::string, GlobalValue_t> ReadAll() {
    std::map<std::string, GlobalValue_t> values;
    for (const auto& [name, read] : Readers()) values[name] = read();
    return values;
}

// On false, `out` keeps what it held.
bool Read(const std::string& name, GlobalValue_t& out) {
    auto it = Readers().find(name);
    if (it == Readers().end()) return false;
    out = it->second();
    return true;
}

void RegisterWriter(const std::string& name, std::function<void(const GlobalValue_t&)> write) {
    Writers()[name] = std::move(write);
}

std::map<std::string, GlobalValue_t> ReadWritable() {
    std::map<std::string, GlobalValue_t> values;
    for (const auto& [name, write] : Writers())
        if (GlobalValue_t value; Read(name, value)) values[name] = value;
    return values;
}

bool Write(const std::string& name, const GlobalValue_t& value) {
    auto it = Writers().find(name);
    if (it == Writers().end()) return false;
    it->second(value);
    return true;
}

}  // namespace wl::Globals
