/*
 * Type-checks one optional boolean of a JSON object and writes the output last, so a refused value
 * leaves it alone.
 */
#include "platform/services/SettingReaders.h"

namespace wl {

std::string ReadSettingFlag(const nlohmann::json& doc, const char* key, bool& out) {
    if (!doc.contains(key)) return {};
    if (!doc[key].is_boolean()) return std::string("\"") + key + "\" must be true or false";
    out = doc[key].get<bool>();
    return {};
}

}  // namespace wl
