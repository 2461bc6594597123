/*
 * Keeps the scene tree: who owns whom, which nodes are active, and where each rectangle lands on
 * the canvas. An object is held by one list, its parent's children_ or its scene's roots_, and a
 * move between lists hands that ownership over through DetachFromParent. Activity is cached in
 * activeInHierarchy_, so a change of own flag or parent refreshes the whole subtree before the
 * engine is told. Sizes and transforms are not cached here: they are computed on each call by
 * walking up the parents.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace wl {

// Inverts the 2x2 part, then sends the negated translation through it. A zero determinant, as with
// scale 0 on one axis, has no inverse and gives a default Affine2D.
Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

GameObject::GameObject(std::string objectName, Scene* owner) : name(std::move(objectName)), scene_(owner) {}

GameObject::~GameObject() {
    // Children first, then components, so a component's destructor never sees a half-dead child.
    children_.clear();
    // The explicit order matters: left to the language, members die in reverse order of
    // declaration, which would take components_ before children_.
    components_.clear();
}

GameObject* GameObject::Create(const std::string& objectName, GameObject* parent) {
    Engine& engine = Engine::Current();
    Scene* owner = parent ? parent->scene_ : engine.activeScene();
    auto object = std::unique_ptr<GameObject>(new GameObject(objectName, owner));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // A new object's own flag is on, so its state in the tree is simply the parent's.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        owner->roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = const_cast<GameObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == index) return;
    // The index counts in the list after removal: in A B C D, moving B to 2 leaves A C D, then
    // inserts at 2 and gives A C B D.
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

// The caller receives the sole ownership, so dropping the result deletes the subtree. scene_ is
// left alone, which lets SetParent(nullptr) find the right root list.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = SiblingList();
    const int index = GetSiblingIndex();
    auto self = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    parent_ = nullptr;
    return self;
}

void GameObject::SetSceneRecursive(Scene* owner) {
    scene_ = owner;
    for (auto& child : children_) child->SetSceneRecursive(owner);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_ && newParent) {
        SetAsLastSibling();
        return;
    }
    // A cycle would cut the subtree off from its scene and leave it owning itself, so this is
    // checked before anything is detached.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Debug::LogError("SetParent: '" + name + "' cannot become a child of its own subtree");
        return;
    }
    const bool wasActive = activeInHierarchy_;
    auto self = DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    RefreshActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    // The engine is told once, for the moved object only, and just when its effective state
    // flipped; the descendants' flags are already refreshed by then.
    if (wasActive != activeInHierarchy_) Engine::Current().ActivationChanged(this, activeInHierarchy_);
}

// Takes one name per round: "Rank/Text_Info" looks for Rank, then for Text_Info below it. The
// first child with a matching name is followed without backtracking to a namesake, and an empty
// path gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::FindDeep(std::string_view childName) const {
    for (const auto& child : children_) {
        // A child is tested before its own subtree, and that subtree before the next sibling; the
        // starting object itself is not tested.
        if (child->name == childName) return child.get();
        if (GameObject* found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

// The parent's state must be current before the call. A child whose own flag is off stays inactive
// when its parent comes on.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : children_) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::ChangeActive(bool active) {
    activeSelf_ = active;
    const bool was = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    // Under an inactive parent only the own flag changes, so the engine hears nothing until the
    // parent is activated.
    if (was != activeInHierarchy_) Engine::Current().ActivationChanged(this, activeInHierarchy_);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are set before the engine is told, so it sees a
    // component that is already attached.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().ComponentAdded(raw);
    return raw;
}

// --- layout ----------------------------------------------------------------------------------

static Vector2 ParentSize(const GameObject* parent) { return parent ? parent->RectSize() : GameObject::kCanvasSize; }

// Equal anchors give the size delta itself. Anchors 0 to 1 with a delta of -40 in a parent 720
// wide give 680.
Vector2 GameObject::RectSize() const {
    const Vector2 ps = ParentSize(parent_);
    return {rect_.sizeDelta.x + (rect_.anchorMax.x - rect_.anchorMin.x) * ps.x,
            rect_.sizeDelta.y + (rect_.anchorMax.y - rect_.anchorMin.y) * ps.y};
}

Rect GameObject::LocalRect() const {
    const Vector2 size = RectSize();
    return {-rect_.pivot.x * size.x, -rect_.pivot.y * size.y, size.x, size.y};
}

Affine2D GameObject::TurnAndScale(const RectTransform& rect) {
    const float rz = rect.localEulerAngles.z * 3.14159265f / 180.f;
    // A turn about the horizontal axis shows as a vertical squash (half a turn flips).
    const float flipY = std::cos(rect.localEulerAngles.x * 3.14159265f / 180.f);
    const float flipX = std::cos(rect.localEulerAngles.y * 3.14159265f / 180.f);
    const float sx = rect.localScale.x * flipX, sy = rect.localScale.y * flipY;
    const float cz = std::cos(rz), sz = std::sin(rz);
    // Scale applies before the turn. The first pair is where the x axis goes, the second the y
    // axis: 90 degrees at scale 1 gives about (0, 1) and (-1, 0).
    return {cz * sx, sz * sx, -sz * sy, cz * sy, 0, 0};
}

// For a parent 720 wide with pivot 0.5 and both x anchors at 1, refX is -360 + 720 = 360, the
// right edge; an anchored x of -50 then puts the pivot at 310.
Affine2D GameObject::PlaceIn(const RectTransform& rect, Vector2 ps, Vector2 parentPivot, const Affine2D& turnAndScale) {
    // The anchor reference point: the pivot's share of the anchor box, inside the parent rect.
    const float refX =
        -parentPivot.x * ps.x + ps.x * (rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x);
    const float refY =
        -parentPivot.y * ps.y + ps.y * (rect.anchorMin.y + (rect.anchorMax.y - rect.anchorMin.y) * rect.pivot.y);
    Affine2D m = turnAndScale;
    m.tx = refX + rect.anchoredPosition.x;
    m.ty = refY + rect.anchoredPosition.y;
    return m;
}

Affine2D GameObject::LocalToParent() const {
    const Vector2 parentPivot = parent_ ? parent_->rect_.pivot : Vector2{0.5f, 0.5f};
    return PlaceIn(rect_, ParentSize(parent_), parentPivot, TurnAndScale(rect_));
}

Affine2D GameObject::LocalToWorld() const {
    Affine2D m = LocalToParent();
    // Each parent goes on the left, so the object's own transform applies first and the root's
    // last.
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalToParent() * m;
    return m;
}

void GameObject::SetWorldPosition(Vector2 worldPos) {
    const Vector2 current = WorldPosition();
    const Affine2D parentToWorld = parent_ ? parent_->LocalToWorld() : Affine2D{};
    // anchoredPosition adds straight to the translation in parent space, so only the difference
    // needs converting: under a parent scaled by 2, a move of 100 on the canvas changes it by 50.
    const Vector2 delta = parentToWorld.Inverse().ApplyVector(worldPos - current);
    rect_.anchoredPosition = rect_.anchoredPosition + delta;
}

}  // namespace wl
