/*
 * Turns the JSON text of one database node into a snapshot with its direct children in the
 * database's key order, and passes snapshots to reader callbacks. ReadText stores the text, lets
 * FillSnapshot list the children and gives the result to DeliverRead. Children are views into the
 * snapshot's own text and names, so the text must be in place before parsing and stay unchanged
 * while they are used. CheckPath tests a reference's path segment by segment.
 */
#include "platform/services/DatabaseSnapshotText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/services/JsonScan.h"

namespace wl {

namespace {

// A key that the database reads as a 32-bit integer: canonical decimal, no leading zeros.
std::optional<int32_t> IntegerKey(std::string_view key) {
    // The longest 32-bit value, -2147483648, has 11 characters.
    if (key.empty() || key.size() > 11) return std::nullopt;
    const size_t digits = key[0] == '-' ? 1 : 0;
    // A lone "-" has no digits, and "007" or "-05" count as text, while a single "0" passes.
    if (digits == key.size() || (key[digits] == '0' && key.size() > digits + 1)) return std::nullopt;
    if (key == "-0") return std::nullopt;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // "12a" stops early and 2147483648 is out of range; both are then ordered as text.
    if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return value;
}

// Keeps the last of each run of equal keys, as a JSON reader keeps the last duplicate.
void DropDuplicates(std::vector<DatabaseChild>& children) {
    size_t kept = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        // For a=1, a=2, b=3 the first entry is skipped and the others move to places 0 and 1. The
        // write place never passes i, so no unread entry is overwritten.
        if (i + 1 < children.size() && children[i + 1].key == children[i].key) continue;
        children[kept++] = children[i];
    }
    children.resize(kept);
}

}  // namespace

bool DatabaseKeyLess(std::string_view a, std::string_view b) {
    const auto ia = IntegerKey(a), ib = IntegerKey(b);
    // Integers go by value and before all other keys: "9", "10", "010", "a".
    if (ia && ib) return *ia < *ib;
    if (ia || ib) return ia.has_value();
    return a < b;
}

std::string FillSnapshot(DatabaseSnapshot& snapshot) {
    snapshot.children.clear();
    snapshot.exists = false;
    JsonScan scan(snapshot.text);
    const auto node = scan.Value(true);
    if (!node) return "not valid JSON: " + scan.error();
    auto& children = snapshot.children;
    bool ok = true;
    if (node->kind == JsonKind::Object) {
        ok = scan.Members(node->raw, [&](std::string_view key, const JsonValueView& value) {
            // Only an escaped key needs a decoded copy, which names then owns; other keys point
            // straight into the text.
            if (key.find('\\') != std::string_view::npos)
                key = snapshot.names.emplace_back(JsonScan::DecodeString(key));
            if (value.kind != JsonKind::Null) children.push_back({key, value.raw});
            return true;
        });
    } else if (node->kind == JsonKind::Array) {
        size_t index = 0;
        ok = scan.Elements(node->raw, [&](const JsonValueView& value) {
            if (value.kind != JsonKind::Null)
                children.push_back({snapshot.names.emplace_back(std::to_string(index)), value.raw});
            // Nulls are counted though they make no child, so [5,null,7] gives the keys "0" and
            // "2".
            ++index;
            return true;
        });
    }
    if (!ok) return "not valid JSON: " + scan.error();
    const auto less = [](const DatabaseChild& x, const DatabaseChild& y) { return DatabaseKeyLess(x.key, y.key); };
    // Answers usually come in key order already; then the check is all the work.
    if (!std::is_sorted(children.begin(), children.end(), less))
        std::stable_sort(children.begin(), children.end(), less);
    // Needs the order made above: equal keys are neighbours, and the stable sort left them in text
    // order, so the last one written wins.
    DropDuplicates(children);
    // A plain number, string or boolean exists without having children.
    snapshot.exists = node->kind != JsonKind::Null;
    return {};
}

}  // namespace wl

#include "platform/core/Debug.h"

namespace wl {

// An exception from the reader is logged and gives an empty function, so the result has to be
// tested before it is called.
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

std::function<void()> ReadText(const DatabaseReader& reader, std::string text) {
    DatabaseSnapshot snapshot;
    std::string error;
    try {
        snapshot.text = std::move(text);
        error = FillSnapshot(snapshot);
    } catch (const std::exception& e) {
        error = std::string("cannot read the answer: ") + e.what();
    }
    // A parse that failed midway may have listed some children already; with an error the reader
    // gets none.
    if (!error.empty()) snapshot.children.clear();
    return DeliverRead(reader, error, snapshot);
}

std::string CheckPath(const DatabaseReference& ref) {
    size_t start = 0;
    const std::string_view path = ref.path;
    while (start < path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        // The message quotes at most the segment's first 64 bytes, decoded so that control
        // characters show as spaces.
        if (!IsValidDatabaseKey(path.substr(start, end - start)))
            return "\"" + JsonScan::DecodeString(path.substr(start, std::min<size_t>(end - start, 64))) +
                   "\" is not a valid database key";
        start = end + 1;
    }
    return {};
}

}  // namespace wl
