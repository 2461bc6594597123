#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class Animator;
class AudioSource;
class BattleManager;
class GlobalValue;
class Rigidbody2D;

/// One fighting sheep in a lane: walks at `velocityValue`, registers its weight with the lane's
/// contest at its first contact, costs the far side life in the far end zone, marks the ends of
/// its lane as full, and disappears when pushed out beyond an end.
class SheepController final : public Component {
    WL_COMPONENT(SheepController)
public:
    /// The sheep's own body; its mass is the sheep's weight.
    Ref<Rigidbody2D> rb;
    /// Vertical speed applied every frame (world units/s, positive toward the opponent's end).
    float velocityValue = 0;
    /// Has touched another battle sheep.
    bool isHited = false;
    /// The marked sheep of the pushing pile (set by the lane contest).
    bool isLast = false;
    /// The sheep's own audio source.
    Ref<AudioSource> au;
    /// The weight has been registered with the lane (once per life).
    bool isCheckForWeight = false;
    /// Sounds of creation, of the first contact and of the praise popup.
    AudioClipRef startClip;
    AudioClipRef hitClip;
    AudioClipRef superClip;

    /// Shows the praise popup `name` under "UICanvas" at (pos.x, pos.y).
    GameObject* CreateNiceUi(Vector3 pos, const std::string& name);
    /// Plays `clip` when sound is on, unless an online-presented match has lost the network.
    void PlayClip(const AudioClipRef& clip);

    /// Life the other side loses when this sheep reaches its end: trunc(weight) / 4.
    int Points() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    bool IsBattleTagged() const;
    BattleManager* LaneContest() const;
    /// Lane 1 … 5 from the grandparent's name, 0 when it is not a lane.
    int Lane() const;
    void LeavePlayerEnd();
    void LeaveEnemyEnd();
    /// The scene's lane-full flags, found once: trigger stay runs every physics step.
    GlobalValue* Flags();

    Ref<GlobalValue> flags_;
    bool lookedUp_ = false;
    Ref<GameObject> golden_;
    Ref<Animator> animator_;
    Ref<GameObject> nicePopup_;  // the praise popup of the lane this sheep holds at the far end
};

}  // namespace wl
