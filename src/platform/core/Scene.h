#pragma once
#include <memory>
#include <string>
#include <vector>

namespace wl {

class GameObject;

/// A loaded scene: its name, build index and root objects.
class Scene {
public:
    Scene(std::string sceneName, int index) : name(std::move(sceneName)), buildIndex(index) {}
    ~Scene();
    const std::string name;
    const int buildIndex;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class GameObject;
    friend class Engine;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace wl
