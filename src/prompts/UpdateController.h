#pragma once
#include "platform/core/Engine.h"

namespace wl {

class Text;

/// The update popup: its texts come from the remote settings; "update" opens the store page,
/// "later" closes it.
class UpdateController : public Component {
    WL_COMPONENT(UpdateController)
public:
    static inline Ref<UpdateController> Instance;
    Ref<Text> Update_TitleText, Update_DescriptionText, Update_ButtonText, UpdateLater_Text;

    static constexpr float kCloseSeconds = 0.85f;

    UpdateController();
    void Awake() override { Instance = this; }
    void Start() override;

    void UpdateApp();
    void CloseMenu();
    void SetDisableHere();
};

}  // namespace wl
