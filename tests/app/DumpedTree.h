// Looking up objects in a dumped scene tree.
#pragma once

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

}  // namespace wl::test
