#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace wl {

/// Reads the boolean setting `key` of `doc` into `out`. Returns an error text, empty when the key
/// is absent (`out` keeps its default) or well-formed.
std::string ReadSettingFlag(const nlohmann::json& doc, const char* key, bool& out);

}  // namespace wl
