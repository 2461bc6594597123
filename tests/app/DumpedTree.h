// Looking up objects in a dumped scene tree.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace wl::test {

/// The first object named `name` in a dumped tree, depth first; null when there is none.
inline const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
    for (const nlohmann::json& object : objects) {
        if (object["name"] == name) return &object;
        if (const nlohmann::json* below = FindObject(object["children"], name)) return below;
    }
    return nullptr;
}

/// Calls `visit` with every object of a dumped scene and its path of names from the root
/// ("/UICanvas/Panel/Name"), depth first.
inline void WalkObjects(const nlohmann::json& dump,
                        const std::function<void(const std::string& path, const nlohmann::json& object)>& visit) {
    const std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& object,
                                                                                    const std::string& above) {
        const std::string here = above + "/" + object.value("name", std::string());
        visit(here, object);
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) walk(child, here);
    };
    for (const nlohmann::json& root : dump["objects"]) walk(root, "");
}

}  // namespace wl::test
