#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Image;
class Text;

/// The boot screen's loading bar. Nothing is measured: the bar advances in random steps at
/// random intervals while the services start, pauses while a full-screen ad covers the game,
/// and once full the home screen loads after a short random delay.
class Loader : public Component {
    WL_COMPONENT(Loader)
public:
    Loader();

    /// The bar: the image of "LoadingFill", filled horizontally.
    Ref<Image> fillImg;
    /// The percentage text on child 0 of "LoadingFill".
    Ref<Text> Indicator;
    /// The progress target; grows without bound (the bar stops at full).
    float incrFloat = 0;
    /// The home scene load has been scheduled.
    bool loopOnce = false;

    static inline Ref<Loader> Instance;

    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;

private:
    void increaser();
    void sceneLoad();
};

}  // namespace wl
