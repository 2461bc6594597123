#pragma once
#include <string>

namespace wl {

/// A provider list such as "AdMob,Zentra,None", split the one way every ad step splits it:
/// the first entry is the text before the first comma; the rest is the list with every
/// occurrence of the first entry's text removed and then one leading comma removed.
struct ProviderList {
    bool hasFirst = false;
    std::string first;
    std::string rest;

    /// An empty list has no first entry. A list that starts with a comma has an empty first entry;
    /// we skip such empty entries (",AdMob" is served as "AdMob"), so every walk ends.
    static ProviderList Split(const std::string& list);
};

}  // namespace wl
