#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleSide.h"
#include "battle/GlobalValue.h"

namespace wl {

/// The player's side of the match: the queue of three dealt sheep that fill up and are sent by a
/// tap on a lane, the placement hint, the player's life and its bar, the guest life offer, the
/// opponent's reaction to the player's losses, and the online-presented match's network outage.
class PlayerManager final : public BattleSide {
    WL_COMPONENT(PlayerManager)
public:
    PlayerManager();

    /// The player side of the current match.
    static inline Ref<PlayerManager> instance;

    // --- queue ------------------------------------------------------------------------------
    /// Slots 2 and 3 (slot 1, `creator1`, holds the next sheep).
    Ref<GameObject> creator2;
    Ref<GameObject> creator3;
    /// The player skin's pictures, sizes 1 … 5.
    std::array<SpriteRef, 5> whiteSheep;
    /// Slot 1, 2, 3 has settled in its place.
    bool isReadyC1 = true, isReadyC2 = true, isReadyC3 = true;
    // Where slot 1, 2, 3 settles: vertical position, scale and opacity (0 … 255).
    float posCreator1 = 0, posCreator2 = 120, posCreator3 = 240;
    float sizeCreator1 = 1, sizeCreator2 = 0.9f, sizeCreator3 = 0.8f;
    uint8_t alphaCreator1 = 255, alphaCreator2 = 190, alphaCreator3 = 150;
    /// Height at which a new slot 3 appears.
    float startPos = 360;
    /// Working opacity of slot 1, 2, 3 while it glides (0 … 255).
    float f1 = 255, f2 = 190, f3 = 150;
    /// Resource path of the next sheep's placement hint; empty when not yet known.
    std::string hintObjString;
    /// Played when the next sheep is ready.
    AudioClipRef sheepReadyClip;

    // --- input, life, hints -----------------------------------------------------------------
    /// Parent of the placement hint.
    Ref<GameObject> battleSheepContainer;
    /// The chosen lane's value and the spawn height.
    Vector2 createPos{0, 0};
    /// The placement hint on screen, if any.
    Ref<GameObject> currentHint;
    /// 2 s have passed since the scene started; the life offer may open.
    bool isWaitOver = false;
    /// A life offer is open or its reward was granted.
    bool canGetLife = false;
    /// The first and the second life offer have been made.
    bool firstAskBool = false, secondAskBool = false;
    /// The network is lost (online-presented match).
    bool noNet = false;
    /// Points of opponent sheep that reached the player's end during an outage.
    std::vector<int32_t> offlineInt;
    /// Seconds of network outage an online-presented match survives; one more and it is lost.
    static constexpr float kOutageGrace = 10;
    /// Seconds the current outage has lasted; the match is lost when it passes `kOutageGrace`.
    float noNetCount = 0;
    /// The outage has already lost the match.
    bool loopOnce = false;
    /// Played when the match is lost.
    AudioClipRef looseClip;

    /// Loads the pictures of skin `animName` into `whiteSheep`.
    void setList(const std::string& animName);
    /// Gives slot `g` a random sheep.
    void SetRandomCreator(GameObject* g);
    /// The size a draw r (0 … 29) deals at life `life`: 1 and 2 a third each, 3 a sixth, and the
    /// heavy sixth is size 4, or 5 while the player is in danger (life below 25).
    static int SizeOfDraw(int r, float life);
    /// One glide step of slot 1, 2, 3.
    void ManageCreator1();
    void ManageCreator2();
    void ManageCreator3();
    /// Sends the next sheep into the chosen lane and advances the queue.
    void CreatorUpdate();
    /// The player loses `mass` points of life.
    void PlayerPointDecrease(int32_t mass);
    /// Shows the next sheep's placement hint in the chosen lane.
    void HintUpdate();
    /// The life offer may open from now on.
    void waitForLifeAdPop();

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void NetworkWatch();
    void LifeBar();
    void OfferLife(bool second);
    void LaneInput();
    void Readiness();
    void PathStep();
    void ManageCreator(GameObject* slot, float p, float s, uint8_t a, float& w, bool& settled);
    /// Shows a blocked lane's marker free again once its player end has been free for a moment.
    void MarkerStep();

    /// Lane 1 … 5's marker shows "blocked", and for how many physics steps its end has been free.
    std::array<bool, 5> markerBlocked_{};
    std::array<int, 5> freeSteps_{};
    Ref<GlobalValue> flags_;
    Ref<GameObject> noNetAlert_;
};

}  // namespace wl
