#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class AudioSource;
class Image;
class Text;

/// The matchmaking screen of the home scene: candidates cycle through the opponent's avatar
/// every 0.05 s with a searching sound, stop after 4 s on the opponent, and both records show.
/// A lost network closes the screen and cancels the match, once per home visit.
///
/// Layout it relies on (child indices): child 1 → 0 is the board; board child 0 the player's
/// panel, child 1 the opponent's; child 2 of the screen shows once the opponent is found. In a
/// panel: child 0 the avatar (the player's: its child 0 → 0 is the image; the opponent's: the
/// image itself, whose child 1 is the searching overlay), child 1 the name text, child 2 the
/// record (child 0 wins, child 1 losses), child 3 (opponent) hidden once found. The scene
/// object "middleObj" has an animator with the trigger "aftrAnim".
class prepareMAnager : public Component {
    WL_COMPONENT(prepareMAnager)
public:
    /// Seconds between two candidates, until the search stops.
    static constexpr float kChangeSeconds = 0.05f;
    /// Seconds from the screen's start to the found opponent.
    static constexpr float kStopSeconds = 4;
    /// Seconds before the searching sound starts.
    static constexpr float kLoopSeconds = 0.6f;

    AudioClipRef countDown;
    AudioClipRef aferMAtchClip;
    Ref<GameObject> playerDp;    // the player's avatar image
    Ref<GameObject> playerName;  // the player's name text
    Ref<AudioSource> aSource;
    bool isStop = false;
    int maxInt = 0;
    int minInt = 0;
    bool loopOnce = false;

    /// The picture of the opponent found by the last matchmaking. The picture, not its widget,
    /// is what crosses into the match scene: the widget belongs to the home scene and is gone by
    /// the time the match reads it. Empty until a matchmaking has shown a candidate.
    static inline SpriteRef sDp;
    /// The live matchmaking screen, for the scene dump.
    static inline Ref<prepareMAnager> current;

    void Awake() override { current = this; }
    void Start() override;
    void Update() override;
    /// Like every timed routine of a hidden screen, the search pauses for good when it is hidden.
    void OnDisable() override { StopAllCoroutines(); }

private:
    Routine Changer();
    Routine Stopper();
    Routine Looper();
    /// One candidate into the opponent's avatar; the player's identity copied along.
    void ShowCandidate();
    GameObject* Panel(int index) const;
    Image* EnemyAvatar() const;
    void SetRecord(GameObject* panel, int wins, int losses) const;
};

}  // namespace wl
