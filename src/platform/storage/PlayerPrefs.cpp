/*
 * Forwards each preference call to one shared store pointer. Reads test the pointer themselves and
 * stay silent without a store, while writes, deletes and saves fetch it through a helper that may
 * log.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Debug.h"
#include "platform/core/ProcessState.h"
#include "platform/storage/PrefsStore.h"

namespace wl {

namespace {

PrefsStore* g_store = nullptr;
bool g_warnedUnbound = false;
// Nothing reads this value; its initialiser exists to run the Track calls, the second only if the
// first returns true.
[[maybe_unused]] const bool kTracked = ProcessState::Track(g_store) && ProcessState::Track(g_warnedUnbound);

// Returns the store to write to; warns once per unbound stretch instead of once per call.
PrefsStore* StoreForWrite() {
    if (!g_store && !g_warnedUnbound) {
        Debug::LogWarning("PlayerPrefs: no store bound; writes are ignored");
        g_warnedUnbound = true;
    }
    return g_store;
}

}  // namespace

void PlayerPrefs::Bind(PrefsStore* store) {
    // The pointer is borrowed and never deleted here, so unbind before destroying the store.
    g_store = store;
    // Re-arms the warning: two writes after Bind(nullptr) log once, and another Bind(nullptr) lets
    // the next write log again.
    g_warnedUnbound = false;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return g_store ? g_store->GetInt(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return g_store ? g_store->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    if (PrefsStore* store = StoreForWrite()) store->SetInt(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PrefsStore* store = StoreForWrite()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) { return g_store && g_store->HasKey(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PrefsStore* store = StoreForWrite()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (PrefsStore* store = StoreForWrite()) store->DeleteAll();
}

void PlayerPrefs::Save() {
    if (PrefsStore* store = StoreForWrite()) store->Save();
}

}  // namespace wl
