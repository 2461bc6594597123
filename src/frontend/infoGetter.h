#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Image;
class Text;

/// Holds the player's name and avatar (its object's image, its child 0's text) and the candidate
/// opponents; in the match scene it fills the two profile headers, "selfProfile" and "EnemyProfile".
class infoGetter : public Component {
    WL_COMPONENT(infoGetter)
public:
    /// The guest opponent's number is drawn from [kGuestNumberMin, kGuestNumberEnd).
    static constexpr int kGuestNumberMin = 18564;
    static constexpr int kGuestNumberEnd = 36948;
    /// The stored name of a guest player who has no avatar yet.
    static constexpr const char* kGuestPlayerName = "Guest36948";

    infoGetter();

    /// The match mode: false = online-presented, true = guest.
    static inline bool isGuest = false;
    /// The current opponent's name and avatar; fixed at the first match of a home visit.
    static inline std::string enemyName;
    static inline SpriteRef StaticEnemySprite;

    /// Candidate opponents; a picture's own name is the opponent's display name.
    std::vector<SpriteRef> EnemySprites;
    SpriteRef defaultPlayer;
    SpriteRef defaultEnemy;

    /// Online-presented match start: a placeholder opponent now, the reveal in 2.2 … 3.2 s.
    void enemyGetWait();
    /// The reveal: closes the waiting popup and shows the opponent of this home visit.
    void getInfo();
    /// Guest match start: a "Guest" opponent and, without a header avatar, a guest player.
    void getOnGuest();

private:
    /// Fixes the opponent of this home visit (first match since "EnemyChange" was cleared).
    void FixEnemy(const SpriteRef& picture, const std::string& name);
    /// The player's own picture and stored name in the match header.
    void ShowOwnProfile() const;
    /// Makes it the opponent of this home visit without showing it.
    static void SettleEnemy(const SpriteRef& picture, const std::string& name);
    /// The opponent chosen by matchmaking, or a random candidate when there was none.
    SpriteRef PickedEnemy() const;
    /// True while the opponent of this home visit is not fixed yet.
    static bool EnemyUnfixed();
};

/// The image of the match header's "selfProfile" or "EnemyProfile", or nullptr.
Image* ProfileImage(const std::string& profileName);
/// The name text beside that header image, or nullptr.
Text* ProfileName(const std::string& profileName);

}  // namespace wl
