#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace wl {

class GameObject;

/// Marks its object as something that covers the screen above the game: a full-screen ad, a
/// form that needs an answer, a dialog. While its object is active it is on the covering layer
/// (the one drawn last on top): the back key goes to the top cover and nowhere else, presses
/// reach only the top cover's own objects, the game's raw pointer reads see nothing, and a cover
/// that holds the game keeps the loaded scene still under it (see Engine::IsHeld). Configure it
/// before its object becomes active (in a builder, or inside a construction batch).
class Covering final : public Component {
    WL_COMPONENT(Covering)
public:
    /// What the back key does over this cover; empty: the key is swallowed (a form that needs an
    /// answer, a rewarded video that may not be closed yet).
    std::function<void()> onBack;
    /// Whether the game under it stands still; asked while the cover is up, so a dialog can
    /// hold in one kind of match and not in another. Empty: it does not hold.
    std::function<bool()> holdsGame;
    /// For a full-screen ad: the network and format that the scene dump names ("ads.showing").
    std::string adNetwork, adFormat;

    void OnEnable() override;
    void OnDisable() override;

    bool IsFullScreenAd() const { return !adNetwork.empty(); }
    bool Holds() const { return holdsGame && holdsGame(); }
};

/// The covers that are up; one per engine. The top one is the one drawn last.
class CoverLayer {
public:
    void Raise(Covering* cover);
    void Lower(const Covering* cover);

    /// The cover on top, or nullptr when nothing covers the game.
    Covering* Top() const;
    bool AnyUp() const { return Top() != nullptr; }
    /// Whether any cover holds the game still now.
    bool HoldsGame() const;
    /// The top full-screen ad, or nullptr.
    const Covering* TopFullScreenAd() const;
    /// Whether `object` belongs to a cover (a cover's object or below it).
    bool IsCoverObject(const GameObject* object) const;
    /// Gives the back key to the top cover. False when nothing covers the game.
    bool TakeBack() const;

private:
    Covering* TopWhere(bool (*accepts)(const Covering&)) const;

    std::vector<Ref<Covering>> covers_;
};

}  // namespace wl
