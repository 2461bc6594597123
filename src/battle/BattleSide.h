#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Sprite.h"

namespace wl {

class AudioSource;
class Image;
class ParticleEffect;
class Text;

/// What the player's side and the opponent's side have in common: the skin lists, the preview
/// slot that fills up, the life bar with its text, warning and hit burst, and the loss of life.
class BattleSide : public Component {
public:
    /// Full fill in this many seconds of running time.
    static constexpr float kFillPerSecond = 0.25f;
    /// Life bar length in canvas units from full to empty (the hit burst follows its end).
    static constexpr float kLifeBarLength = 525;

    // The nine skins' pictures, sizes 1 … 5 in order (the designers' lists).
    std::vector<SpriteRef> bearList, blackList, bullList, dearList, hogList, pandaList, pigList, pinkList, whiteList;

    /// Template of a preview slot.
    const Prefab* creator = nullptr;
    /// The next sheep's slot and the slots' parent.
    Ref<GameObject> creator1;
    Ref<GameObject> parentCreator;
    /// Shown on the fill image once the sheep is ready.
    SpriteRef shineAnimImg;
    /// The next slot's fill image (its child 1).
    Ref<Image> animImage;
    /// Readiness of the next sheep, 0 … 1.
    float t = 0;
    bool isReadySheep = false;
    /// A lane was chosen while the next sheep was not yet sendable.
    bool isHited = false;
    /// The chosen lane's container and this side's marker of it.
    Ref<GameObject> currentBattleField;
    Ref<GameObject> currentShine;
    /// Resource path of the next sheep's template; empty when not yet known.
    std::string currentObjPath;

    /// Life, 0 … 100.
    float lifeValue = 100;
    /// The life bar ("bg"/"Life", filled horizontally), its number, its warning and its hit burst.
    Ref<Image> life;
    Ref<Text> lifeTxt;
    Ref<Image> lifeRed;
    Ref<ParticleEffect> ps;
    /// Horizontal anchored position of `ps` at full life.
    float startPosPs = 690;
    /// This side's audio source and its sound of a loss of life.
    Ref<AudioSource> au;
    AudioClipRef lifeHuntingClip;
    /// Emoji numbers to choose from.
    std::vector<int32_t> rInt;

    /// The player's queue fills whenever the match is neither paused nor decided, so also before
    /// it has started.
    static bool QueueFills();

    /// Plays `clip` on `au` when sound is on.
    void PlayClip(const AudioClipRef& clip);

    /// The bar shows `level` or less. Its glide stops a few float steps short of the value it
    /// glides to, so a bar within a ten-thousandth of a level has reached it.
    static bool BarAtMost(float fill, float level) { return fill <= level + kBarSlack; }
    static constexpr float kBarSlack = 1e-4f;
    /// A sheep size's picture name, "1" … "5".
    static bool IsSizeName(const std::string& name) { return name.size() == 1 && name[0] >= '1' && name[0] <= '5'; }

protected:
    /// The list of skin `animName`, or nullptr for a name that is none of the nine.
    const std::vector<SpriteRef>* SkinList(const std::string& animName) const;
    /// Copies the five pictures of `animName` into `pictures`; another name changes nothing.
    void CopySkin(const std::string& animName, std::array<SpriteRef, 5>& pictures) const;
    /// Takes `life` and `lifeTxt` from "bg"/"Life", writes the life and puts `ps` at the bar's end.
    void TakeLifeBar();
    /// Takes the fill image of `creator1` as `animImage`, empty.
    void TakeFillImage();
    /// Moves the bar toward the life; false when it already showed it.
    bool LifeBarStep();
    /// One frame of filling (`running`: the timer advances). True in the frame the sheep gets ready.
    bool FillStep(bool running);
    /// The loss of life both sides share: burst, number, warning, floating text, sound, burst position.
    void LoseLife(int32_t mass);
    /// The slot's picture name (the size digit), or "" when there is none.
    static std::string SlotPictureName(const GameObject* slot);
    static void SetSlotPicture(GameObject* slot, const SpriteRef& picture);
};

}  // namespace wl
