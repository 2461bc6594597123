/*
 * Finds where clusters start in UTF-8 text and answers count, prefix and step queries by searching
 * that sorted list of offsets. Boundaries does the scan, and the other functions run it again on
 * each call, except PrefixOfBytes when the whole text already fits.
 */
#include "platform/ui/Graphemes.h"

#include <unigbrk.h>

#include <algorithm>

namespace wl {

std::vector<size_t> Graphemes::Boundaries(std::string_view text) {
    std::vector<size_t> starts;
    if (!text.empty()) {
        // The whole-string form: the pairwise one cannot pair regional indicators or follow a
        // joiner sequence, so it would split flags and families.
        std::vector<char> breaks(text.size());
        u8_grapheme_breaks(reinterpret_cast<const uint8_t*>(text.data()), text.size(), breaks.data());
        for (size_t i = 0; i < text.size(); ++i)
            if (i == 0 || breaks[i]) starts.push_back(i);
    }
    // The closing offset keeps the list from ever being empty: "ab" gives {0, 1, 2}, so Count is
    // the list's size minus one.
    starts.push_back(text.size());
    return starts;
}

int Graphemes::Count(std::string_view text) { return static_cast<int>(Boundaries(text).size()) - 1; }

size_t Graphemes::PrefixOfCount(std::string_view text, int clusters) {
    const std::vector<size_t> starts = Boundaries(text);
    const size_t at = static_cast<size_t>(std::clamp(clusters, 0, static_cast<int>(starts.size()) - 1));
    return starts[at];
}

size_t Graphemes::PrefixOfBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    const std::vector<size_t> starts = Boundaries(text);
    // The first offset is 0, so an element before the upper bound exists even when the first
    // cluster alone exceeds the budget; the result is then 0.
    return *std::prev(std::upper_bound(starts.begin(), starts.end(), maxBytes));
}

size_t Graphemes::Previous(std::string_view text, size_t at) {
    const std::vector<size_t> starts = Boundaries(text);
    // An offset in the middle of a cluster goes back to that same cluster's start.
    const auto it = std::lower_bound(starts.begin(), starts.end(), at);
    return it == starts.begin() ? 0 : *std::prev(it);
}

size_t Graphemes::Next(std::string_view text, size_t at) {
    const std::vector<size_t> starts = Boundaries(text);
    const auto it = std::upper_bound(starts.begin(), starts.end(), at);
    return it == starts.end() ? text.size() : *it;
}

}  // namespace wl
