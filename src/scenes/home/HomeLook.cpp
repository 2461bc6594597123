#include "scenes/home/HomeLook.h"

#include <algorithm>

#include "art/HomeArt.h"
#include "art/Pictures.h"
#include "platform/anim/Tween.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "scenes/UiKit.h"

namespace wl::home {

namespace {

// The title sheep wears the skin the player chose in the store, and changes as soon as the
// choice does. A stored name that is no skin of ours shows the white sheep.
class HeroSkin : public Component {
    WL_COMPONENT(HeroSkin)
public:
    void Update() override {
        const std::string chosen = PlayerPrefs::GetString("selfAnimal");
        if (chosen == shown_) return;
        shown_ = chosen;
        const auto& skins = art::SheepSkins();
        const bool known = std::find(skins.begin(), skins.end(), chosen) != skins.end();
        if (Image* image = GetComponent<Image>()) image->sprite = art::SheepSprite(known ? chosen : "white", 5, false);
    }

private:
    std::string shown_ = "white";
};

}  // namespace

void BuildMeadow(GameObject* canvas) {
    GameObject* meadow = GameObject::Create("Meadow", canvas);
    meadow->rectTransform().StretchToParent();
    kit::Picture(meadow, art::FieldBackground());
    // A light veil keeps the buttons and texts in front of the busy field.
    GameObject* veil = GameObject::Create("Veil", canvas);
    veil->rectTransform().StretchToParent();
    kit::Picture(veil, art::SolidWhite(), {0.55f, 0.78f, 0.98f, 0.35f});
    const struct {
        Vector2 from;
        float size, seconds;
    } clouds[] = {{{-260, 560}, 1.0f, 38}, {{180, 480}, 0.7f, 52}, {{-40, 300}, 0.55f, 64}};
    for (const auto& c : clouds) {
        GameObject* cloud = kit::Box("Cloud", canvas, Vector2{160, 90} * c.size, c.from);
        kit::Picture(cloud, art::SkyCloud(), {1, 1, 1, 0.85f});
        Tweens::AnchorPos(cloud, {c.from.x + 120, c.from.y}, c.seconds / 4)
            ->SetLoops(-1, true)
            ->SetEase(Ease::InOutQuad);
    }
}

GameObject* BuildHero(GameObject* canvas, Vector2 position) {
    GameObject* shadow = kit::Box("HeroShadow", canvas, {220, 44}, {position.x, position.y - 120});
    kit::Picture(shadow, art::Cloud(), {0.1f, 0.2f, 0.1f, 0.25f});
    GameObject* hero = kit::Box("Hero", canvas, {260, 260}, position);
    kit::Picture(hero, art::SheepSprite("white", 5, false))->preserveAspect = true;
    hero->AddComponent<HeroSkin>();
    Tweens::AnchorPos(hero, {position.x, position.y + 16}, 1.1f)->SetLoops(-1, true)->SetEase(Ease::InOutQuad);
    return hero;
}

}  // namespace wl::home
