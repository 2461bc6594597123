#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace wl::art {

/// Everything generated so far, by key; art is made once per process on the main thread.
std::map<std::string, std::shared_ptr<const void>>& GeneratedArt();

/// The item stored under `key`, made by `make` on first use.
template <class T>
std::shared_ptr<const T> Cached(const std::string& key, const std::function<std::shared_ptr<const T>()>& make) {
    auto& store = GeneratedArt();
    const auto found = store.find(key);
    if (found != store.end()) return std::static_pointer_cast<const T>(found->second);
    std::shared_ptr<const T> made = make();
    store.emplace(key, made);
    return made;
}

/// Forgets every generated picture and sound so the next request makes it anew. Pictures and
/// clips already handed out stay valid; a reference to the candidate avatar list does not.
void ClearArtCache();

}  // namespace wl::art
