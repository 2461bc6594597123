#include "platform/services/database/DatabaseSnapshotText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <numeric>
#include <optional>

#include "platform/services/JsonScan.h"
#include "platform/services/RadixOrder.h"
#include "platform/services/database/DatabaseQuery.h"

namespace wl {

namespace {

// A key that the database reads as a 32-bit integer: canonical decimal, no leading zeros.
std::optional<int32_t> IntegerKey(std::string_view key) {
    if (key.empty() || key.size() > 11) return std::nullopt;
    const size_t digits = key[0] == '-' ? 1 : 0;
    if (digits == key.size() || (key[digits] == '0' && key.size() > digits + 1)) return std::nullopt;
    if (key == "-0") return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

// A child's place in the key order, worked out once: integer keys by value, the others after
// them by their first eight bytes (big-endian, so that numbers compare as the bytes do) and then
// whole.
constexpr uint64_t kTextKey = uint64_t{1} << 32;

struct KeyRanks {
    std::vector<uint64_t> integer;  // the key's value moved into 0 … 2^32 − 1; kTextKey for the others
    std::vector<uint64_t> prefix;   // 0 for integer keys
};

KeyRanks RanksOf(const std::vector<DatabaseChild>& children) {
    KeyRanks ranks{std::vector<uint64_t>(children.size()), std::vector<uint64_t>(children.size())};
    for (size_t i = 0; i < children.size(); ++i) {
        const std::string_view key = children[i].key;
        if (const auto integer = IntegerKey(key)) {
            ranks.integer[i] = static_cast<uint64_t>(int64_t{*integer} - int64_t{INT32_MIN});
            continue;
        }
        uint64_t prefix = 0;
        for (size_t k = 0; k < 8; ++k)
            prefix = prefix << 8 | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
        ranks.integer[i] = kTextKey;
        ranks.prefix[i] = prefix;
    }
    return ranks;
}

// Puts the children in key order, radix-sorted by their ranks (stable, so equal keys keep their
// order) and then, where text keys share a prefix, whole; of each run of equal keys only the last
// is kept, as a JSON reader keeps the last duplicate. Integer keys are canonical: the same value
// is the same key.
void SortIntoKeyOrder(std::vector<DatabaseChild>& children) {
    const size_t n = children.size();
    const KeyRanks ranks = RanksOf(children);
    const auto sameRank = [&](uint32_t a, uint32_t b) {
        return ranks.integer[a] == ranks.integer[b] && ranks.prefix[a] == ranks.prefix[b];
    };
    const auto less = [&](uint32_t a, uint32_t b) {
        if (ranks.integer[a] != ranks.integer[b]) return ranks.integer[a] < ranks.integer[b];
        if (ranks.prefix[a] != ranks.prefix[b]) return ranks.prefix[a] < ranks.prefix[b];
        if (ranks.integer[a] == kTextKey && children[a].key != children[b].key)
            return children[a].key < children[b].key;
        return a < b;
    };
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    // Answers usually come in key order already; then the check is all the sorting.
    if (!std::is_sorted(order.begin(), order.end(), less)) {
        RadixOrder(order, ranks.prefix);
        // Keys all of one kind (all text, say) need no sort by it.
        if (std::adjacent_find(ranks.integer.begin(), ranks.integer.end(), std::not_equal_to<>()) !=
            ranks.integer.end())
            RadixOrder(order, ranks.integer, 5);
        for (size_t from = 0, to; from < n; from = to) {
            for (to = from + 1; to < n && sameRank(order[from], order[to]);) ++to;
            if (to - from > 1 && ranks.integer[order[from]] == kTextKey)
                std::sort(order.begin() + static_cast<long>(from), order.begin() + static_cast<long>(to), less);
        }
    }
    const auto sameKey = [&](uint32_t a, uint32_t b) {
        return sameRank(a, b) && (ranks.integer[a] != kTextKey || children[a].key == children[b].key);
    };
    std::vector<DatabaseChild> kept;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (i + 1 == n || !sameKey(order[i], order[i + 1])) kept.push_back(children[order[i]]);
    children = std::move(kept);
}

}  // namespace

bool DatabaseKeyLess(std::string_view a, std::string_view b) {
    const auto ia = IntegerKey(a), ib = IntegerKey(b);
    if (ia && ib) return *ia < *ib;
    if (ia || ib) return ia.has_value();
    return a < b;
}

std::string FillSnapshot(DatabaseSnapshot& snapshot, const DatabaseReadBounds& bounds) {
    snapshot.children.clear();
    snapshot.exists = false;
    snapshot.skipped = 0;
    const size_t most = std::min(
        bounds.maxChildren, bounds.bytesPerChild == 0 ? SIZE_MAX : snapshot.text.size() / bounds.bytesPerChild + 1);
    // Checked before anything is built for the child: what the reader cannot use costs nothing.
    const auto wanted = [&](const JsonValueView& value) {
        if (value.kind == JsonKind::Null) return false;
        const bool fits = (!bounds.objectChildrenOnly || value.kind == JsonKind::Object) &&
                          value.raw.size() <= bounds.maxChildBytes && snapshot.children.size() < most;
        if (!fits) ++snapshot.skipped;
        return fits;
    };
    const std::string_view text = snapshot.text;
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char open = first == std::string_view::npos ? '\0' : text[first];
    if (open != '{' && open != '[') {
        // A single value: checked whole; only containers have children.
        JsonScan scan(text);
        const auto node = scan.Value(true);
        if (!node) return "not valid JSON: " + scan.error();
        snapshot.exists = node->kind != JsonKind::Null;
        return {};
    }
    // One pass over a container checks every child through its depth as it hands it out; then
    // only its end is left to check.
    const std::string_view body = text.substr(first, last + 1 - first);
    JsonScan scan(body);
    auto& children = snapshot.children;
    // Room for what the bounds let in (or a child per 64 bytes): growing would copy millions of
    // children and briefly hold them twice.
    children.reserve(std::min(most, body.size() / 64 + 1));
    bool ok;
    if (open == '{') {
        ok = scan.Members(body, [&](std::string_view key, const JsonValueView& value) {
            if (!wanted(value)) return true;
            if (key.find('\\') != std::string_view::npos) key = snapshot.names.Keep(JsonScan::DecodeString(key));
            children.push_back({key, value.raw});
            return true;
        });
    } else {
        size_t index = 0;
        ok = scan.Elements(body, [&](const JsonValueView& value) {
            if (wanted(value)) children.push_back({snapshot.names.Keep(std::to_string(index)), value.raw});
            ++index;
            return true;
        });
    }
    if (ok && scan.Offset() + 1 != body.size()) {
        children.clear();
        return "not valid JSON: unexpected text after the value at byte " + std::to_string(first + scan.Offset() + 1);
    }
    if (!ok) {
        children.clear();
        return "not valid JSON: " + scan.error();
    }
    SortIntoKeyOrder(children);
    snapshot.exists = true;
    return {};
}

}  // namespace wl

#include "platform/core/Debug.h"

namespace wl {

std::function<void()> DeliverRead(const DatabaseReader& reader, const std::string& error,
                                  const DatabaseSnapshot& snapshot) {
    try {
        return reader({error, snapshot});
    } catch (const std::exception& e) {
        Debug::LogError(std::string("database reader failed: ") + e.what());
    } catch (...) {
        Debug::LogError("database reader failed");
    }
    return {};
}

namespace {

// Fills the snapshot whose text is set, narrows it by `query`, and hands it to the reader.
std::function<void()> ReadSnapshot(const DatabaseReader& reader, DatabaseSnapshot& snapshot, const DatabaseQuery* query,
                                   const DatabaseReadBounds& bounds) {
    std::string error;
    try {
        error = FillSnapshot(snapshot, bounds);
        if (error.empty() && query) snapshot.children = ApplyQuery(snapshot, *query);
    } catch (const std::exception& e) {
        error = std::string("cannot read the answer: ") + e.what();
    }
    if (!error.empty()) snapshot.children.clear();
    return DeliverRead(reader, error, snapshot);
}

}  // namespace

std::function<void()> ReadText(const DatabaseReader& reader, std::string text, const DatabaseQuery* query,
                               const DatabaseReadBounds& bounds) {
    DatabaseSnapshot snapshot;
    snapshot.text = std::move(text);
    return ReadSnapshot(reader, snapshot, query, bounds);
}

std::function<void()> ReadSharedText(const DatabaseReader& reader, std::shared_ptr<const std::string> whole,
                                     std::string_view part, const DatabaseReadBounds& bounds) {
    DatabaseSnapshot snapshot;
    snapshot.text.Share(std::move(whole), part);
    return ReadSnapshot(reader, snapshot, nullptr, bounds);
}

std::string CheckPath(const DatabaseReference& ref) {
    size_t start = 0;
    const std::string_view path = ref.path;
    while (start < path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (!IsValidDatabaseKey(path.substr(start, end - start)))
            return "\"" + JsonScan::DecodeString(path.substr(start, std::min<size_t>(end - start, 64))) +
                   "\" is not a valid database key";
        start = end + 1;
    }
    return {};
}

}  // namespace wl
