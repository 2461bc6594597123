/*
 * Converts opponent kinds to and from their names and picks the first valid one of three sources.
 */
#include "battle/OpponentPolicy.h"

#include <array>

namespace wl {

std::optional<OpponentKind> OpponentKindOfName(const std::string& name) {
    // Compares with OpponentKindName, so both directions agree; a new kind must join this list to
    // be found.
    for (OpponentKind kind : {OpponentKind::Mirror, OpponentKind::Clever, OpponentKind::Ghost})
        if (name == OpponentKindName(kind)) return kind;
    return std::nullopt;
}

const char* OpponentKindName(OpponentKind kind) {
    switch (kind) {
        case OpponentKind::Clever: return "clever";
        case OpponentKind::Ghost: return "ghost";
        case OpponentKind::Mirror: break;
    }
    return "mirror";
}

OpponentKind ChooseOpponentKind(const std::string& settingsFile, const std::string& stored, const std::string& remote) {
    // With "", "ghost" and "clever" the result is Ghost; "Ghost" would be passed over, as case
    // counts.
    for (const std::string* text : std::array{&settingsFile, &stored, &remote})
        if (auto kind = OpponentKindOfName(*text)) return *kind;
    return OpponentKind::Mirror;
}

}  // namespace wl
