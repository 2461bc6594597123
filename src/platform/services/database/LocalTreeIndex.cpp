/*
 * Finds nodes and answers queries in the tree's JSON text without scanning it whole each time.
 * Locate walks a path to a node's byte span and remembers the large values it meets; Index then
 * lists where a large node's children start, and Order sorts them by a queried value. View and
 * Answer build on these steps, and Answer falls back to a plain scan when a limit is reached.
 * Positions hold for one text only, so Written must be called with the old and new tree on each
 * change, to move or drop them. The methods share this state without a lock of their own, so calls
 * must not overlap.
 */
#include "platform/services/database/LocalTreeIndex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/database/DatabaseTree.h"
#include "platform/services/database/StoredJson.h"

namespace wl {

namespace {

// Equal lists count as a prefix too, and an empty prefix fits every list.
bool StartsWith(const std::vector<std::string>& keys, const std::vector<std::string>& prefix) {
    return prefix.size() <= keys.size() && std::equal(prefix.begin(), prefix.end(), keys.begin());
}

// The member whose key's opening quote is at `at`.
struct MemberText {
    std::string_view key;  // as stored, without quotes
    size_t valueStart, end;
};
// SkipValue gives the position just past a value, and the stored text has no spaces around the
// colon. For `"ab":12` at 0, the key ends at 4, the value starts at 5 and the end is 7.
MemberText MemberAt(std::string_view text, size_t at) {
    const size_t keyEnd = stored_json::SkipValue(text, at);
    const size_t valueStart = keyEnd + 1;
    return {text.substr(at + 1, keyEnd - at - 2), valueStart, stored_json::SkipValue(text, valueStart)};
}
std::string_view KeyAt(std::string_view text, size_t at) {
    const size_t keyEnd = stored_json::SkipValue(text, at);
    return text.substr(at + 1, keyEnd - at - 2);
}

// A child as a query orders it, as views of the text: decoded only where it holds escapes.
struct Probe {
    // Stays Missing for null, for a number that does not parse or is out of range, and for a child
    // without the ordered field.
    OrderValue::Kind kind = OrderValue::Missing;
    bool escaped = false, keyEscaped = false;
    double number = 0;
    std::string_view raw;  // a string's text inside its quotes
    std::string_view key;  // the key as stored
};

// Without a backslash the stored bytes are the text itself, so they can be compared with no copy
// made.
bool Escaped(std::string_view raw) { return raw.find('\\') != std::string_view::npos; }

// The order value of the stored value at `at`, as the query reads it (DatabaseQuery's ValueOf).
void ValueAt(std::string_view text, size_t at, size_t end, Probe& probe) {
    const char c = text[at];
    if (c == '"') {
        probe.kind = OrderValue::String;
        probe.raw = text.substr(at + 1, end - at - 2);
        probe.escaped = Escaped(probe.raw);
    } else if (c == '{' || c == '[') {
        probe.kind = OrderValue::Object;
    } else if (c == 't' || c == 'f') {
        probe.kind = c == 't' ? OrderValue::True : OrderValue::False;
    } else if (c != 'n') {
        // A number such as 1e999 comes back as out of range and leaves the kind as it was.
        const auto [stop, ec] = std::from_chars(text.data() + at, text.data() + end, probe.number);
        if (ec == std::errc() && std::isfinite(probe.number)) probe.kind = OrderValue::Number;
    }
}

// Reads the order value from the key, the value, or the child's direct member named `orderBy`. A
// child that is not an object has no such member.
Probe ProbeOf(std::string_view text, size_t memberStart, const std::string& orderBy) {
    const MemberText member = MemberAt(text, memberStart);
    Probe probe;
    probe.key = member.key;
    probe.keyEscaped = Escaped(member.key);
    if (orderBy == "$key") {
        probe.kind = OrderValue::String;
        probe.raw = member.key;
        probe.escaped = probe.keyEscaped;
    } else if (orderBy == "$value") {
        ValueAt(text, member.valueStart, member.end, probe);
    } else if (text[member.valueStart] == '{') {
        // Keys are compared in their stored form, so the name is brought into that form first.
        const std::string name = stored_json::StoredKey(orderBy);
        stored_json::ForEachMember(text, member.valueStart, [&](const stored_json::Member& m) {
            if (m.key != name) return m.key < std::string_view(name);  // members are in key order
            ValueAt(text, m.valueStart, m.end, probe);
            return false;
        });
    }
    return probe;
}

std::string Decoded(std::string_view raw, bool escaped) {
    return escaped ? JsonScan::DecodeString(raw) : std::string(raw);
}

int Sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

// Escaped text has to be decoded first: its bytes would sort by the backslash and not by the
// character it stands for.
int CompareTexts(std::string_view a, bool aEscaped, std::string_view b, bool bEscaped) {
    if (!aEscaped && !bEscaped) return Sign(a.compare(b));
    return Sign(Decoded(a, aEscaped).compare(Decoded(b, bEscaped)));
}

// Values of different kinds compare by their place in OrderValue::Kind. Two values of one kind
// that is neither number nor string are equal, which leaves the key to decide.
int CompareValues(const Probe& a, const Probe& b) {
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == OrderValue::Number) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == OrderValue::String) return CompareTexts(a.raw, a.escaped, b.raw, b.escaped);
    return 0;
}

int CompareToBound(const Probe& a, const OrderValue& bound) {
    if (a.kind != bound.kind) return a.kind < bound.kind ? -1 : 1;
    if (a.kind == OrderValue::Number) return a.number < bound.number ? -1 : a.number > bound.number ? 1 : 0;
    // The bound's text is already decoded, hence the false.
    if (a.kind == OrderValue::String) return CompareTexts(a.raw, a.escaped, bound.text, false);
    return 0;
}

// The query's order: by the ordered value, equal values by key (as AnswerQuery orders them).
bool ProbeBefore(const Probe& a, const Probe& b) {
    const int c = CompareValues(a, b);
    if (c != 0) return c < 0;
    if (!a.keyEscaped && !b.keyEscaped) return DatabaseKeyLess(a.key, b.key);
    return DatabaseKeyLess(Decoded(a.key, a.keyEscaped), Decoded(b.key, b.keyEscaped));
}

// A value's first and last bytes belong together: what a known place is checked by.
bool Whole(std::string_view text, size_t start, size_t end) {
    if (start >= end || end > text.size()) return false;
    const char a = text[start], b = text[end - 1];
    // A lone quote would pass as both its first and last byte, so a string needs two. For a number
    // or a word only the first byte is tested.
    return (a == '{' && b == '}') || (a == '[' && b == ']') || (a == '"' && b == '"' && end - start >= 2) ||
           (a != '{' && a != '[' && a != '"');
}

}  // namespace

LocalTreeIndex::Node* LocalTreeIndex::Find(const std::vector<std::string>& keys) {
    for (auto& node : nodes_)
        if (node->keys == keys) return node.get();
    return nullptr;
}

// Returns the known node unchanged if there is one, and null when the list is full; callers then
// go on without a remembered place. Nodes are held by pointer, so a Node* stays valid while the
// list grows.
LocalTreeIndex::Node* LocalTreeIndex::Remember(const std::vector<std::string>& keys, size_t start, size_t end) {
    if (Node* known = Find(keys)) return known;
    if (nodes_.size() >= kMostNodes) return nullptr;
    auto node = std::make_unique<Node>();
    node->keys = keys;
    node->start = start;
    node->end = end;
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
}

// Walks down from the deepest known node on the path; at each level a known node's children are
// found by their spots, any other level member by member, stepping over known large values.
bool LocalTreeIndex::Locate(std::string_view text, const std::vector<std::string>& keys,
                            std::pair<size_t, size_t>& span) {
    size_t start = 0, end = text.size(), depth = 0;
    Node* current = nullptr;
    // With `a` and `a/b` known, a search for `a/b/c` starts at `a/b` and has one level left to
    // walk.
    for (auto& node : nodes_)
        if (StartsWith(keys, node->keys) && (!current || node->keys.size() > depth)) {
            current = node.get();
            depth = node->keys.size();
            start = node->start;
            end = node->end;
        }
    std::vector<std::string> path(keys.begin(), keys.begin() + static_cast<long>(depth));
    for (; depth < keys.size(); ++depth) {
        // Only an object has named members, so a path that goes on below another value leads
        // nowhere.
        if (text[start] != '{') return false;
        const std::string& want = keys[depth];
        if (current && current->indexed) {
            const auto& spots = current->spots;
            // The spots stand in the text's order, which is key order, so a binary search finds
            // the key. They count from the node's start, which is what `start` holds here.
            const auto at = std::partition_point(spots.begin(), spots.end(), [&](uint32_t spot) {
                return KeyAt(text, start + spot) < std::string_view(want);
            });
            if (at == spots.end() || KeyAt(text, start + *at) != want) return false;
            const MemberText member = MemberAt(text, start + *at);
            start = member.valueStart;
            end = member.end;
        } else {
            // Their known ends let the scan jump over them without reading their content.
            std::vector<const Node*> below;  // the known large values among this level's members
            for (const auto& node : nodes_)
                if (node->keys.size() == depth + 1 && StartsWith(node->keys, path)) below.push_back(node.get());
            size_t i = start + 1;
            bool found = false;
            while (!found && i < end && text[i] == '"') {
                const size_t keyEnd = stored_json::SkipValue(text, i);
                const std::string_view key = text.substr(i + 1, keyEnd - i - 2);
                if (key > std::string_view(want)) return false;  // members are in key order
                const size_t valueStart = keyEnd + 1;
                size_t valueEnd = 0;
                for (const Node* node : below)
                    if (node->keys.back() == key) valueEnd = node->end;
                if (valueEnd == 0) valueEnd = stored_json::SkipValue(text, valueStart);
                found = key == want;
                if (found) {
                    start = valueStart;
                    end = valueEnd;
                } else if (valueEnd - valueStart >= kLargeNode) {
                    // A large value passed on the way is remembered, so that the next walk over
                    // this level can jump it.
                    path.emplace_back(key);
                    Remember(path, valueStart, valueEnd);
                    path.pop_back();
                }
                // Steps over the comma. After the last member `valueEnd` is at the closing brace,
                // so this reaches `end` and the loop stops.
                i = valueEnd + 1;
            }
            if (!found) return false;
        }
        path.push_back(want);
        // A small node, or one the full list cannot take, leaves `current` null, and the next
        // level is scanned member by member.
        current = end - start >= kLargeNode ? Remember(path, start, end) : nullptr;
    }
    span = {start, end};
    return true;
}

// Lists the children's starts, or returns false when enough nodes are indexed, the node is not an
// object, or its length does not fit the 32-bit spots.
bool LocalTreeIndex::Index(std::string_view text, Node& node) {
    if (node.indexed) return true;
    const auto indexed = std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) { return n->indexed; });
    if (static_cast<size_t>(indexed) >= kMostIndexed || text[node.start] != '{' || node.end - node.start > UINT32_MAX)
        return false;
    node.spots.clear();
    stored_json::ForEachMember(text, node.start, [&](const stored_json::Member& m) {
        // Counted from the node's start, so a write ahead of the node changes `start` alone and
        // leaves the spots valid.
        node.spots.push_back(static_cast<uint32_t>(m.start - node.start));
        return true;
    });
    node.indexed = true;
    return true;
}

// Returns positions in `spots`, sorted by the order value. If children 0, 1 and 2 hold 5, 3 and 5,
// the result is 1, 0, 2. It is null when the node already keeps its limit of orders. The pointer
// holds only until another order is added.
const std::vector<uint32_t>* LocalTreeIndex::Order(std::string_view text, Node& node, const std::string& orderBy) {
    for (const auto& [name, ids] : node.orders)
        if (name == orderBy) return &ids;
    if (node.orders.size() >= kMostOrders) return nullptr;
    // Each child's order value is read once, as views of the text, for the sort.
    std::vector<Probe> probes;
    probes.reserve(node.spots.size());
    for (const uint32_t spot : node.spots) probes.push_back(ProbeOf(text, node.start + spot, orderBy));
    std::vector<uint32_t> ids(node.spots.size());
    std::iota(ids.begin(), ids.end(), 0u);
    std::sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) { return ProbeBefore(probes[a], probes[b]); });
    node.orders.emplace_back(orderBy, std::move(ids));
    return &node.orders.back().second;
}

// The view points into the tree's text, or at a constant `null` when there is no such node, so it
// must not outlive that text.
std::string_view LocalTreeIndex::View(const DatabaseTree& tree, std::string_view path) {
    const std::string_view text = tree.Text();
    const auto keys = stored_json::StoredPath(path);
    std::pair<size_t, size_t> span;
    if (!Locate(text, keys, span)) return "null";
    return text.substr(span.first, span.second - span.first);
}

std::string LocalTreeIndex::Answer(const DatabaseTree& tree, std::string_view path, const DatabaseQuery& query) {
    const std::string_view text = tree.Text();
    const auto keys = stored_json::StoredPath(path);
    std::pair<size_t, size_t> span;
    if (!Locate(text, keys, span)) return "null";
    // Locate has already remembered a large node if there was room. The root is never remembered,
    // so a query on it is scanned.
    Node* node = span.second - span.first >= kLargeNode ? Find(keys) : nullptr;
    const std::vector<uint32_t>* order = node && Index(text, *node) ? Order(text, *node, query.orderBy) : nullptr;
    // The scan is the answer for small nodes and for those over a limit.
    if (!order) return AnswerQuery(text.substr(span.first, span.second - span.first), query);
    // Reads the child anew at each step of the binary searches, about 20 times for a million
    // children.
    const auto probe = [&](uint32_t id) { return ProbeOf(text, node->start + node->spots[id], query.orderBy); };
    // equalTo takes the place of both bounds, so the range holds just the children equal to it.
    const auto start = ParseOrderValue(query.equalTo.empty() ? query.startAt : query.equalTo);
    const auto end = ParseOrderValue(query.equalTo.empty() ? query.endAt : query.equalTo);
    const bool hasStart = !query.startAt.empty() || !query.equalTo.empty();
    const bool hasEnd = !query.endAt.empty() || !query.equalTo.empty();
    // Both ends are inclusive. With the values 3, 5, 5, 9, a start of 5 gives `from` 1 and an end
    // of 5 gives `to` 3, which takes the two fives.
    auto from = std::partition_point(order->begin(), order->end(), [&](uint32_t id) {
        return hasStart && start && CompareToBound(probe(id), *start) < 0;
    });
    auto to = std::partition_point(order->begin(), order->end(), [&](uint32_t id) {
        return !hasEnd || !end || CompareToBound(probe(id), *end) <= 0;
    });
    // A start above the end crosses the two: for those values, start 8 and end 4 give 3 and 1. The
    // range is then empty.
    if (to < from) to = from;
    // If both limits are set, the last ones are taken from what the first limit left.
    if (query.limitToFirst > 0 && to - from > query.limitToFirst) to = from + query.limitToFirst;
    if (query.limitToLast > 0 && to - from > query.limitToLast) from = to - query.limitToLast;
    // Without a limit a scan answers in the text's order: so does this.
    std::vector<uint32_t> chosen(from, to);
    // Ids number the children in text order, so sorting the ids restores it.
    if (query.limitToFirst <= 0 && query.limitToLast <= 0) std::sort(chosen.begin(), chosen.end());
    std::string out = "{";
    for (const uint32_t id : chosen) {
        const size_t at = node->start + node->spots[id];
        if (out.size() > 1) out += ',';
        out.append(text.substr(at, MemberAt(text, at).end - at));
    }
    // Only the opening brace means that no child matched, which reads as `null`.
    return out.size() == 1 ? "null" : out + "}";
}

// One child of an indexed node was written (a member added, changed or removed): the spots after
// it move by the write's length, its own spot comes or goes, and each order takes it anew.
void LocalTreeIndex::MoveChild(std::string_view before, std::string_view after, Node& node, const std::string& key,
                               std::ptrdiff_t delta) {
    // Expects `node.end` to be moved already and `node.start` to be the same in both texts. Adding
    // `"b":2` to `{"a":1,"c":3}` gives a delta of 6: `b` takes spot 7, `c` goes from 7 to 13, and
    // the spots become 1, 7, 13.
    auto& spots = node.spots;
    const auto at = std::partition_point(spots.begin(), spots.end(), [&](uint32_t spot) {
        return KeyAt(before, node.start + spot) < std::string_view(key);
    });
    const auto pos = static_cast<uint32_t>(at - spots.begin());
    const bool found = at != spots.end() && KeyAt(before, node.start + *at) == key;
    // Where the member stands now, if it does: in its old place, in the following one's, or
    // after the last one.
    size_t spot = 0;
    bool present = false;
    if (at != spots.end()) {
        spot = *at;
        present = true;
    } else if (!spots.empty()) {
        // The new member would follow the old last one, so a comma must stand after that one.
        const size_t last = MemberAt(after, node.start + spots.back()).end;
        spot = last + 1 - node.start;
        present = after[last] == ',';
    }
    // The place alone proves nothing: after a removal the next member or the end of the node
    // stands there, so the key is compared as well.
    present = present && node.start + spot < node.end && after[node.start + spot] == '"' &&
              KeyAt(after, node.start + spot) == key;
    // The written member keeps its own start; only those behind it move.
    for (auto it = spots.begin() + pos + (found ? 1 : 0); it != spots.end(); ++it)
        *it = static_cast<uint32_t>(static_cast<std::ptrdiff_t>(*it) + delta);
    if (found && !present) spots.erase(spots.begin() + pos);
    if (!found && present) spots.insert(spots.begin() + pos, static_cast<uint32_t>(spot));
    for (auto& order : node.orders) {
        const std::string& orderBy = order.first;
        std::vector<uint32_t>& ids = order.second;
        // Its old rank may be wrong now. Taking it out leaves the others in order, as their values
        // did not change.
        if (found) ids.erase(std::find(ids.begin(), ids.end(), pos));
        // Ids are positions in `spots`, so an insertion at 1 turns the old 1 into 2, and a removal
        // at 1 turns 2 into 1. A change of value renumbers nothing.
        if (found != present)
            for (uint32_t& id : ids)
                if (id > pos || (id == pos && present)) id = present ? id + 1 : id - 1;
        if (!present) continue;
        // Reads through the updated spots in the new text, so the spots have to be corrected
        // before the orders.
        const Probe mine = ProbeOf(after, node.start + spots[pos], orderBy);
        const auto place = std::partition_point(ids.begin(), ids.end(), [&](uint32_t id) {
            return ProbeBefore(ProbeOf(after, node.start + spots[id], orderBy), mine);
        });
        ids.insert(place, pos);
    }
}

// Treats the write as one replaced stretch of text at `path`, which makes the difference in length
// the shift for what comes after it.
void LocalTreeIndex::Written(const DatabaseTree& before, const DatabaseTree& after, std::string_view path) noexcept {
    try {
        const auto keys = stored_json::StoredPath(path);
        const auto delta =
            static_cast<std::ptrdiff_t>(after.Text().size()) - static_cast<std::ptrdiff_t>(before.Text().size());
        std::erase_if(nodes_, [&](std::unique_ptr<Node>& owned) {
            Node& node = *owned;
            // A write at the root has no keys, so it drops every known node.
            if (StartsWith(node.keys, keys)) return true;  // replaced, or below what was replaced
            if (StartsWith(keys, node.keys)) {
                // The write lies inside this node, so its start holds and its end moves. MoveChild
                // below relies on the new end.
                node.end = static_cast<size_t>(static_cast<std::ptrdiff_t>(node.end) + delta);
                // A write that shortens a node may have emptied it, and so removed it.
                if (!node.indexed) return delta < 0;
                // The node is strictly above the written path here, so the path has a key at this
                // depth.
                MoveChild(before.Text(), after.Text(), node, keys[node.keys.size()], delta);
                if (node.spots.empty()) return true;
            } else {
                // Neither path is a prefix of the other at this point, so both iterators stop at a
                // real key. Siblings stand in key order: a write to `a/x` moves `b`, while a write
                // to `c` leaves it in place.
                const auto differ = std::mismatch(keys.begin(), keys.end(), node.keys.begin(), node.keys.end());
                if (*differ.first < *differ.second) {  // written before the node in the text
                    node.start = static_cast<size_t>(static_cast<std::ptrdiff_t>(node.start) + delta);
                    node.end = static_cast<size_t>(static_cast<std::ptrdiff_t>(node.end) + delta);
                }
            }
            // A last check of the corrected place: one whose first and last bytes do not match is
            // forgotten.
            return !Whole(after.Text(), node.start, node.end);
        });
    } catch (...) {
        // Some nodes may have been moved and others not, so none can be kept. Losing them costs
        // only new scans.
        nodes_.clear();  // what is not known is found again
    }
}

}  // namespace wl
