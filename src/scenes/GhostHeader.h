#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Image;
class Text;

/// On the opponent's header of the match: once the header names the real player whose ghost this
/// match plays, shows their country's flag and their record beside the name; hidden for any
/// other opponent.
class GhostHeader final : public Component {
    WL_COMPONENT(GhostHeader)
public:
    Ref<Text> name;    // the header's name text
    Ref<Image> flag;   // the flag beside it
    Ref<Text> record;  // "12 wins" under it

    void Update() override;

private:
    std::string shownFor_;  // the name the flag and record were last shown for
};

}  // namespace wl
