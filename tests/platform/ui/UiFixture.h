#pragma once
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wl::test {

/// Counts the named operations a button can run.
class ClickCounter : public Component {
    WL_COMPONENT(ClickCounter)
public:
    int clicks = 0;
    std::vector<int> emojis;
    ClickCounter() {
        RegisterMethod("OnTap", [this] { ++clicks; });
        RegisterMethodInt("OnEmojiShow", [this](int n) { emojis.push_back(n); });
    }
};

/// An object at `pos` (canvas units) of `size` with an Image.
inline GameObject* MakeImage(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->rectTransform().anchoredPosition = pos;
    o->rectTransform().sizeDelta = size;
    o->AddComponent<Image>();
    return o;
}

/// An image with a button whose click runs "OnTap" on a ClickCounter of its own.
inline GameObject* MakeButton(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* o = MakeImage(name, pos, size, parent);
    o->AddComponent<Button>()->Bind(o->AddComponent<ClickCounter>(), "OnTap");
    return o;
}

inline int ClicksOf(const GameObject* o) { return o->GetComponent<ClickCounter>()->clicks; }

}  // namespace wl::test
