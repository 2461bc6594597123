/*
 * Runs database queries in two forms that share one value ordering: over a parsed snapshot, giving
 * a sorted list of children, and over a node's JSON text, giving the answer as JSON. Both work out
 * each child's ordered value, drop it if it falls outside the bounds, and then apply the limit.
 * Neither repeats the tests in Check, so a query should pass that first. The same query can also
 * be written as REST parameters.
 */
#include "platform/services/database/DatabaseQuery.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/services/JsonScan.h"
#include "platform/services/database/DatabaseSnapshotText.h"
#include "platform/services/http/HttpForm.h"

namespace wl {

namespace {

constexpr int kLargestLimit = 1 << 20;

OrderValue ValueOf(const JsonValueView& value) {
    switch (value.kind) {
        case JsonKind::Null: return {};
        case JsonKind::False: return {OrderValue::False};
        case JsonKind::True: return {OrderValue::True};
        case JsonKind::Number: {
            double number = 0;
            const auto [end, ec] = std::from_chars(value.raw.data(), value.raw.data() + value.raw.size(), number);
            // A number outside double's range, such as 1e999, becomes Missing and so orders before
            // everything else.
            if (ec != std::errc() || !std::isfinite(number)) return {};
            return {OrderValue::Number, number};
        }
        case JsonKind::String: return {OrderValue::String, 0, JsonScan::DecodeString(value.raw)};
        default: return {OrderValue::Object};
    }
}

}  // namespace

std::optional<OrderValue> ParseOrderValue(const std::string& text) {
    JsonScan scan(text);
    const auto value = scan.Value(true);
    if (!value) return std::nullopt;
    // JSON null gives a Missing value, not nullopt, so equalTo "null" matches children that lack
    // the ordered member.
    return ValueOf(*value);
}

int CompareOrderValues(const OrderValue& a, const OrderValue& b) {
    // The order of the Kind enumerators is the rank: true (2) comes before any number (3), even
    // -5. Reordering the enum would change query results.
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == OrderValue::Number) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    // Strings compare byte by byte, so "10" comes before "9".
    if (a.kind == OrderValue::String) return a.text.compare(b.text) < 0 ? -1 : a.text == b.text ? 0 : 1;
    // Two values of kind Object tie whatever they contain, which leaves their order to the keys.
    return 0;
}

OrderValue OrderedValueOf(const DatabaseChild& child, const std::string& orderBy) {
    if (orderBy == "$key") return {OrderValue::String, 0, std::string(child.key)};
    JsonScan scan(child.value);
    const auto value = scan.Value(true);
    if (!value) return {};
    if (orderBy == "$value") return ValueOf(*value);
    // A child that is not an object has no named member, so it orders as Missing instead of being
    // dropped.
    if (value->kind != JsonKind::Object) return {};
    OrderValue found;
    scan.Members(value->raw, [&](std::string_view key, const JsonValueView& member) {
        if (key == orderBy) found = ValueOf(member);
        return true;
    });
    return found;
}

namespace {

int Compare(const OrderValue& a, const OrderValue& b) { return CompareOrderValues(a, b); }
std::optional<OrderValue> ParseValue(const std::string& text) { return ParseOrderValue(text); }

struct Ordered {
    OrderValue value;
    DatabaseChild child;
};

}  // namespace

std::string DatabaseQuery::QueryString() const {
    // Without orderBy the bounds and limits are left out too.
    if (orderBy.empty()) return {};
    // The protocol expects a JSON string here, so the quotes are added before encoding; the bounds
    // are JSON text already and are only encoded.
    std::string out = "orderBy=" + UrlEncode("\"" + orderBy + "\"");
    const auto add = [&](const char* name, const std::string& value) {
        if (!value.empty()) out += std::string("&") + name + "=" + UrlEncode(value);
    };
    add("startAt", startAt);
    add("endAt", endAt);
    add("equalTo", equalTo);
    if (limitToFirst > 0) out += "&limitToFirst=" + std::to_string(limitToFirst);
    if (limitToLast > 0) out += "&limitToLast=" + std::to_string(limitToLast);
    return out;
}

std::string DatabaseQuery::Check() const {
    if (orderBy.empty()) return "a query needs orderBy";
    if (orderBy[0] == '$' && orderBy != "$key" && orderBy != "$value") return "orderBy " + orderBy + " is not known";
    // A valid key has no slash, so orderBy can name a direct member but not a path such as
    // "stats/score".
    if (orderBy[0] != '$' && !IsValidDatabaseKey(orderBy)) return "orderBy " + orderBy + " is not a child's name";
    if (limitToFirst && limitToLast) return "limitToFirst and limitToLast cannot both be given";
    if (limitToFirst < 0 || limitToLast < 0 || limitToFirst > kLargestLimit || limitToLast > kLargestLimit)
        return "a limit is out of range";
    if (!equalTo.empty() && (!startAt.empty() || !endAt.empty())) return "equalTo cannot go with startAt or endAt";
    for (const std::string* bound : {&startAt, &endAt, &equalTo})
        if (!bound->empty() && !ParseValue(*bound)) return "a bound is not a JSON value: " + *bound;
    return {};
}

std::vector<DatabaseChild> ApplyQuery(const DatabaseSnapshot& snapshot, const DatabaseQuery& query) {
    // A bound that does not parse becomes nullopt and acts as if it were not given; Check is what
    // reports it.
    const auto start = query.startAt.empty() ? std::nullopt : ParseValue(query.startAt);
    const auto end = query.endAt.empty() ? std::nullopt : ParseValue(query.endAt);
    const auto equal = query.equalTo.empty() ? std::nullopt : ParseValue(query.equalTo);
    std::vector<Ordered> kept;
    for (const DatabaseChild& child : snapshot.children) {
        OrderValue value = OrderedValueOf(child, query.orderBy);
        if (start && Compare(value, *start) < 0) continue;
        if (end && Compare(value, *end) > 0) continue;
        if (equal && Compare(value, *equal) != 0) continue;
        kept.push_back({std::move(value), child});
    }
    // The children come in key order, so a stable sort by value leaves equal values by key.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Ordered& a, const Ordered& b) { return Compare(a.value, b.value) < 0; });
    size_t from = 0, to = kept.size();
    if (query.limitToFirst > 0) to = std::min(to, static_cast<size_t>(query.limitToFirst));
    // The size test keeps the unsigned subtraction from wrapping. With 5 children kept and
    // limitToLast 2, from is 3 and the last two are returned; with 2 or fewer, all are.
    if (query.limitToLast > 0 && to > static_cast<size_t>(query.limitToLast))
        from = to - static_cast<size_t>(query.limitToLast);
    std::vector<DatabaseChild> out;
    out.reserve(to - from);
    for (size_t i = from; i < to; ++i) out.push_back(kept[i].child);
    return out;
}

namespace {

// A child kept for a query's answer: what it is ordered by, its decoded key and its raw text.
struct Answered {
    OrderValue value;
    std::string key;
    std::string_view rawKey;  // as written, without quotes; empty for an array's element (then `key`)
    // Points into the node's text, as rawKey does, so an Answered must not outlive that text.
    std::string_view raw;
};

// The query's order: by the ordered value, equal values by key.
bool AnsweredBefore(const Answered& a, const Answered& b) {
    const int c = Compare(a.value, b.value);
    return c != 0 ? c < 0 : DatabaseKeyLess(a.key, b.key);
}

void AppendMember(std::string& out, const Answered& child) {
    // The text starts as "{", so a size above 1 means a member is already there and a comma is
    // due.
    out += out.size() > 1 ? ",\"" : "\"";
    out.append(child.rawKey.empty() ? std::string_view(child.key) : child.rawKey);
    out += "\":";
    out.append(child.raw);
}

// Hands each non-null child of the node to `each`; false when the node is neither an object nor
// an array of well-formed JSON.
template <class Each>
bool ForEachChild(std::string_view nodeText, Each&& each) {
    JsonScan scan(nodeText);
    const size_t first = nodeText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    if (nodeText[first] == '{')
        return scan.Members(nodeText, [&](std::string_view key, const JsonValueView& value) {
            // A null child counts as absent in the database, so it never reaches the filter.
            if (value.kind == JsonKind::Null) return true;
            // Decoding is needed only when the key has an escape; the raw key goes along so that
            // the answer can repeat it as written.
            const bool plain = key.find('\\') == std::string_view::npos;
            each(plain ? std::string(key) : JsonScan::DecodeString(key), key, value.raw);
            return true;
        });
    size_t index = 0;
    return nodeText[first] == '[' && scan.Elements(nodeText, [&](const JsonValueView& value) {
        if (value.kind != JsonKind::Null) each(std::to_string(index), std::string_view(), value.raw);
        // Nulls advance the index too, so later elements keep their position as key: [null,7]
        // yields the single key "1".
        ++index;
        return true;
    });
}

}  // namespace

std::string AnswerQuery(std::string_view nodeText, const DatabaseQuery& query) {
    const auto start = query.startAt.empty() ? std::nullopt : ParseValue(query.startAt);
    const auto end = query.endAt.empty() ? std::nullopt : ParseValue(query.endAt);
    const auto equal = query.equalTo.empty() ? std::nullopt : ParseValue(query.equalTo);
    // Check lets through at most one limit, so the larger is the one given, and 0 means no limit.
    const size_t limit = static_cast<size_t>(std::max(query.limitToFirst, query.limitToLast));
    // With a limit only the best `limit` children are held (a heap whose top is the worst of
    // them); without one each match goes straight into the answer, which is in no order.
    const auto worse = [last = query.limitToLast > 0](const Answered& a, const Answered& b) {
        // For limitToLast the comparison is reversed, so the heap's top is the earliest child
        // held, the first to give way.
        return last ? AnsweredBefore(b, a) : AnsweredBefore(a, b);
    };
    std::vector<Answered> best;
    std::string out = "{";
    const bool ok = ForEachChild(nodeText, [&](std::string key, std::string_view rawKey, std::string_view raw) {
        // Braced initializers are evaluated left to right, so the key is read for its ordered
        // value before it is moved from.
        Answered child{OrderedValueOf({key, raw}, query.orderBy), std::move(key), rawKey, raw};
        if (start && Compare(child.value, *start) < 0) return;
        if (end && Compare(child.value, *end) > 0) return;
        if (equal && Compare(child.value, *equal) != 0) return;
        if (limit == 0) return AppendMember(out, child);
        // A child no better than the worst one held is dropped at once. With limitToLast 2 and
        // values 5, 9, 7, the heap holds 5 and 9 with 5 on top; 7 orders after 5, so it goes in
        // and 5 is popped.
        if (best.size() == limit && !worse(child, best.front())) return;
        best.push_back(std::move(child));
        std::push_heap(best.begin(), best.end(), worse);
        if (best.size() > limit) {
            std::pop_heap(best.begin(), best.end(), worse);
            best.pop_back();
        }
    });
    // Malformed text also ends here, discarding members already appended before the error was
    // found.
    if (!ok) return "null";
    // A heap is only partly ordered, so this puts a limited answer in the query's order; without a
    // limit the list is empty.
    std::sort(best.begin(), best.end(), AnsweredBefore);
    for (const Answered& child : best) AppendMember(out, child);
    return out.size() == 1 ? "null" : out + "}";
}

}  // namespace wl
