#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace wl {

class Engine;
class GameObject;

/// The scene dump: {"scene", "frame", "time", "globals", "objects", "persistent"}. Every object of
/// the loaded scenes, inactive ones included, in tree order. Numbers are rounded to 4 decimals so
/// identical runs give identical bytes.
nlohmann::ordered_json DumpScene(const Engine& engine);
/// One object and its subtree: name, tag, active (its own flag), components, position (anchored),
/// size, scale, then text, image, button, group and body where present, then children.
nlohmann::ordered_json DumpObject(const GameObject& object);
/// The dump as text (2-space indent, no trailing newline).
std::string SceneDumpText(const Engine& engine);
/// A dump made by DumpScene as that text; safe on any thread (the dump is plain data).
std::string SceneDumpText(const nlohmann::ordered_json& dump);

}  // namespace wl
