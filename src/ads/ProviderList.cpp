#include "ads/ProviderList.h"

namespace wl {

static std::string RemoveAll(std::string text, const std::string& what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

ProviderList ProviderList::Split(const std::string& list) {
    std::string text = list;
    // Removing an empty first entry would remove nothing and never end: drop leading commas instead.
    while (!text.empty() && text.front() == ',') text.erase(0, 1);
    ProviderList split;
    if (text.empty()) return split;
    split.hasFirst = true;
    split.first = text.substr(0, text.find(','));
    split.rest = RemoveAll(text, split.first);
    if (!split.rest.empty() && split.rest.front() == ',') split.rest.erase(0, 1);
    return split;
}

}  // namespace wl
