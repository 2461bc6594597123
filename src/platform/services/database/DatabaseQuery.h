#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/database/DatabaseRoot.h"

namespace wl {

/// A query on a node's children, in the words of the Realtime Database's REST protocol: order by
/// the key ("$key"), by the value ("$value") or by a child of each ("score"), keep the ones from
/// `startAt` to `endAt` (or `equalTo`), then the first or last `limit` of them. Values are JSON
/// text ("12", "\"a1\"", "true"); an empty one is not given.
struct DatabaseQuery {
    std::string orderBy;
    std::string startAt, endAt, equalTo;
    int limitToFirst = 0;  // 0: no limit
    int limitToLast = 0;

    /// The REST query parameters ("orderBy=%22score%22&limitToLast=3"), "" for no query.
    std::string QueryString() const;
    /// "" when the query is one the protocol accepts, else why not.
    std::string Check() const;
};

/// A value as the database orders it: its kind first, then within numbers and strings their value.
struct OrderValue {
    enum Kind { Missing, False, True, Number, String, Object } kind = Missing;
    double number = 0;
    std::string text;
};
/// The raw JSON `text` as an order value; nullopt when it is not one JSON value.
std::optional<OrderValue> ParseOrderValue(const std::string& text);
/// Below zero, zero or above as `a` orders before, with or after `b`.
int CompareOrderValues(const OrderValue& a, const OrderValue& b);
/// What a child is ordered by: its key ("$key"), its value ("$value") or the named member of its value.
OrderValue OrderedValueOf(const DatabaseChild& child, const std::string& orderBy);

/// The children of `snapshot` that `query` asks for, in the query's order: by the ordered value
/// (no value first, then false, true, numbers, strings, objects), equal values by key. A
/// server that answers a query sends the matching children in no particular order, and one that
/// ignores queries sends them all; either way this gives the query's answer.
std::vector<DatabaseChild> ApplyQuery(const DatabaseSnapshot& snapshot, const DatabaseQuery& query);

/// What a server answers a query on the node `nodeText`: an object of the matching children only
/// ("null" when none), in no particular order. The embedded database and the test double answer
/// this way, straight from their tree: nothing is held per child but the `limit` best ones.
std::string AnswerQuery(std::string_view nodeText, const DatabaseQuery& query);

}  // namespace wl
