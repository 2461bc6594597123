/*
 * Lays out the loading screen on one full-size canvas: meadow, hero, title, a progress bar that
 * starts empty and a gameplay tip. The object carrying the Loader component is created last, when
 * the widgets already stand.
 */
#include "scenes/BootScene.h"

#include "art/Pictures.h"
#include "frontend/Loader.h"
#include "platform/ui/Graphic.h"
#include "scenes/UiKit.h"
#include "scenes/home/HomeLook.h"

namespace wl {

namespace {

// The bar: a trough, "LoadingFill" filled from the left, its percentage on child 0.
void BuildLoadingBar(GameObject* canvas) {
    GameObject* trough = kit::Box("LoadingBar", canvas, {520, 56}, {0, -330});
    kit::Picture(trough, art::LifeBarBack());
    GameObject* fill = kit::Box("LoadingFill", trough, {504, 40}, {0, 0});
    Image* bar = kit::Picture(fill, art::LifeBarFill(false));
    // A filled image shows the share of its width given by fillAmount, so 0.5 would uncover the
    // left 252 of its 504 units.
    bar->type = Image::Type::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    // Has to stay the first child added to the fill, because the percentage is expected at child
    // 0.
    Text* percent =
        kit::Label(fill, "Percent", "Loading... 0%", kit::kSmallFont + 2, {504, 40}, {0, 0}, Color::White(), true);
    percent->gameObject()->AddComponent<Outline>()->effectColor = {0.1f, 0.05f, 0.15f, 0.9f};
}

}  // namespace

void BuildBootScene() {
    GameObject* canvas = GameObject::Create("UICanvas");
    canvas->rectTransform().StretchToParent();
    home::BuildMeadow(canvas);
    home::BuildHero(canvas, {0, 80});
    kit::Title(canvas, "Woolly Lanes", {0, 400}, 84);
    BuildLoadingBar(canvas);
    kit::Label(canvas, "Tip", "Tip: the heavier pile of sheep pushes the lighter one back.", kit::kSmallFont, {620, 40},
               {0, -410}, Color::White(), true)
        ->gameObject()
        ->AddComponent<Outline>()
        ->effectColor = {0.1f, 0.05f, 0.15f, 0.7f};
    GameObject::Create("Loader")->AddComponent<Loader>();
}

}  // namespace wl
