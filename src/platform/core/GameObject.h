#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/Ref.h"

namespace wl {

class Component;
class Engine;
class Scene;

/// A node of the scene tree: a name, a tag, an own active flag, ordered children, a layout
/// rectangle and components. Children are owned by their parent, roots by their scene.
/// Drawing order is tree order: later siblings are drawn on top.
class GameObject final : public Trackable {
public:
    /// Creates an object under `parent` (or as a root of the active scene when null).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    /// The physics layer, 0 … 15 (0 is the default one); which layers meet is set in Physics2D.
    /// Read when the object's colliders join the physics world.
    int layer = 0;
    /// Drawn and tapped on the whole canvas even while banners take strips of it (the banners
    /// themselves and what lies behind them; see SafeArea). Holds for the whole subtree.
    bool onWholeCanvas = false;

    // --- activity -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every parent's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Inline for the frequent call that changes nothing (a sheep restates its state every frame).
    void SetActive(bool active) {
        if (activeSelf_ != active) ChangeActive(active);
    }

    // --- hierarchy ------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index, or nullptr when out of range.
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Moves this object under `newParent` (null: a root of its scene), appended last.
    /// The anchored position is kept as it is (layout coordinates are parent-relative).
    void SetParent(GameObject* newParent);
    /// A descendant by path ("Rank/Text_Info"); inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    /// The first descendant (depth first, any depth) with this name, active or not.
    GameObject* FindDeep(std::string_view childName) const;
    Scene* scene() const { return scene_; }
    bool IsChildOf(const GameObject* ancestor) const;

    // --- layout ---------------------------------------------------------------------------
    RectTransform& rectTransform() { return rect_; }
    const RectTransform& rectTransform() const { return rect_; }
    /// Size of the own rectangle (size delta plus the anchored share of the parent's size).
    Vector2 RectSize() const;
    /// The own rectangle in local space (origin at the pivot).
    Rect LocalRect() const;
    /// Local space → parent space.
    Affine2D LocalToParent() const;
    /// The size of the reference canvas, in which roots lay out.
    static constexpr Vector2 kCanvasSize{720, 1280};
    /// The turn, flips and scale of a layout rectangle (the transform without its translation).
    static Affine2D TurnAndScale(const RectTransform& rect);
    /// A rectangle's local → parent transform inside a parent of `parentSize` and `parentPivot`,
    /// `turnAndScale` being TurnAndScale(rect). LocalToParent in pieces, for callers that keep them.
    static Affine2D PlaceIn(const RectTransform& rect, Vector2 parentSize, Vector2 parentPivot,
                            const Affine2D& turnAndScale);
    /// Local space → canvas (world) space; the canvas origin is its centre, y up.
    Affine2D LocalToWorld() const;
    /// The pivot's position on the canvas.
    Vector2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
    /// Moves the anchored position so the pivot lands on `worldPos` (canvas units).
    void SetWorldPosition(Vector2 worldPos);

    // --- components -----------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    /// Searches this object and its descendants (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // --- destruction ----------------------------------------------------------------------
    /// Destruction is marked now and carried out at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Scene;
    GameObject(std::string objectName, Scene* owner);
    Component* AttachComponent(std::unique_ptr<Component> component);
    void ChangeActive(bool active);
    void RefreshActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> DetachFromParent();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    void SetSceneRecursive(Scene* owner);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace wl

#include "platform/core/Component.h"

namespace wl {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* typed = ComponentAs<T>(c.get())) return typed;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* typed = ComponentAs<T>(c.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

}  // namespace wl

namespace wl {
// Inline: the engine asks it of every component in its passes.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace wl
