#include "platform/services/database/DatabaseSnapshotText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/services/JsonScan.h"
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

// Keeps the last of each run of equal keys, as a JSON reader keeps the last duplicate.
void DropDuplicates(std::vector<DatabaseChild>& children) {
    size_t kept = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + 1 < children.size() && children[i + 1].key == children[i].key) continue;
        children[kept++] = children[i];
    }
    children.resize(kept);
}

// A child's place in the key order, worked out once: integer keys by value, the others by
// their first eight bytes (big-endian, so that numbers compare as the bytes do) and then whole.
struct KeyRank {
    int64_t integer;  // the key's value; above every int32 for keys that are not integers
    uint64_t prefix;
    uint32_t index;
};

void SortIntoKeyOrder(std::vector<DatabaseChild>& children) {
    constexpr int64_t kText = int64_t{1} << 40;
    std::vector<KeyRank> ranks(children.size());
    for (uint32_t i = 0; i < children.size(); ++i) {
        const std::string_view key = children[i].key;
        uint64_t prefix = 0;
        for (size_t k = 0; k < 8; ++k)
            prefix = prefix << 8 | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
        const auto integer = IntegerKey(key);
        ranks[i] = {integer ? int64_t{*integer} : kText, prefix, i};
    }
    const auto less = [&](const KeyRank& a, const KeyRank& b) {
        if (a.integer != b.integer) return a.integer < b.integer;
        if (a.integer == kText) {
            if (a.prefix != b.prefix) return a.prefix < b.prefix;
            const std::string_view x = children[a.index].key, y = children[b.index].key;
            if (x != y) return x < y;
        }
        return a.index < b.index;  // equal keys keep their order, so the last one wins below
    };
    // Answers usually come in key order already; then the check is all the work.
    if (std::is_sorted(ranks.begin(), ranks.end(), less)) return;
    std::sort(ranks.begin(), ranks.end(), less);
    std::vector<DatabaseChild> sorted;
    sorted.reserve(children.size());
    for (const KeyRank& rank : ranks) sorted.push_back(children[rank.index]);
    children = std::move(sorted);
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
    DropDuplicates(children);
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

std::function<void()> ReadText(const DatabaseReader& reader, std::string text, const DatabaseQuery* query,
                               const DatabaseReadBounds& bounds) {
    DatabaseSnapshot snapshot;
    std::string error;
    try {
        snapshot.text = std::move(text);
        error = FillSnapshot(snapshot, bounds);
        if (error.empty() && query) snapshot.children = ApplyQuery(snapshot, *query);
    } catch (const std::exception& e) {
        error = std::string("cannot read the answer: ") + e.what();
    }
    if (!error.empty()) snapshot.children.clear();
    return DeliverRead(reader, error, snapshot);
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
