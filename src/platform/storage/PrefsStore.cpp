#include "platform/storage/PrefsStore.h"

#include "platform/core/Debug.h"

namespace wl {

namespace {
// Memory holds what the file will hold, so a value reads back the same after a restart.
std::string StorableText(const std::string& text, const std::string& what) {
    std::string storable = AsStorableText(text);
    if (storable != text) Debug::LogWarning("prefs: " + what + " is not valid UTF-8; its invalid bytes were replaced");
    return storable;
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : writer_(file) {
    PrefsLoad load = LoadPrefsFile(file);
    values_ = std::move(load.values);
    loadError_ = std::move(load.error);
}

PrefsStore::~PrefsStore() {
    FlushIfDirty();
    writer_.WaitForWrites();
}

int PrefsStore::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : def;
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, StorableText(value, "the value of \"" + key + "\""));
}

void PrefsStore::Set(const std::string& key, PrefsValue value) {
    std::string storableKey = StorableText(key, "a key");
    const auto it = values_.find(storableKey);
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::move(storableKey), std::move(value));
    dirty_ = true;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PrefsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void PrefsStore::FlushIfDirty() {
    // A failed save is tried again by the writer itself, backing off: handing the same values
    // over again every frame would only make a full disk slower.
    writer_.TakeFailure();
    if (dirty_) HandOver();
}

void PrefsStore::Save() { HandOver(); }

void PrefsStore::WaitForWrites() { writer_.WaitForWrites(); }

std::string PrefsStore::ToJson() const { return PrefsToJson(values_); }

const std::string& PrefsStore::loadError() const { return loadError_; }

std::string PrefsStore::LastSaveError() const { return writer_.LastError(); }

bool PrefsStore::SaveFailing() const { return writer_.HasLastError(); }

std::uint64_t PrefsStore::SaveAttempts() const { return writer_.Attempts(); }

void PrefsStore::HandOver() {
    // Writing now would replace the player's real file, which we could not read, with defaults.
    if (!loadError_.empty()) return;
    dirty_ = false;
    std::string text = ToJson();
    // The next start would move such a file aside with everything in it: the last file stays.
    if (text.size() > kPrefsFileLimit) {
        Debug::LogError("prefs: not saved: the values take " + std::to_string(text.size()) + " bytes, more than " +
                        std::to_string(kPrefsFileLimit));
        return;
    }
    writer_.Submit(std::move(text));
}

}  // namespace wl
