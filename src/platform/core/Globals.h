#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace wl {

/// A process-wide value as the scene dump shows it; std::monostate (the default) is shown as null,
/// for a value whose holder is not loaded.
using GlobalValue_t = std::variant<std::monostate, bool, int, float, std::string>;

/// The process-wide values (static fields of the game's components) that the scene dump lists
/// under their names ("GameManager.mystate"). Components register a reader once per process.
namespace Globals {
void Register(const std::string& name, std::function<GlobalValue_t()> read);
/// Every registered value, read now, sorted by name.
std::map<std::string, GlobalValue_t> ReadAll();
/// One value by name; false when no reader is registered.
bool Read(const std::string& name, GlobalValue_t& out);
/// A value a match reads when it starts can also be set again (a replay restores it).
void RegisterWriter(const std::string& name, std::function<void(const GlobalValue_t&)> write);
/// Every value that has a writer, read now.
std::map<std::string, GlobalValue_t> ReadWritable();
/// Sets one value; false when it has no writer.
bool Write(const std::string& name, const GlobalValue_t& value);
}  // namespace Globals

}  // namespace wl
