#include "app/StorageSystem.h"

#include "platform/core/Time.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/Toast.h"

namespace wl {

namespace {

// The system's reason at the end of the error ("cannot create …: No space left on device"): the
// player needs that part, not our temp file's path.
std::string ReasonForPlayer(const std::string& error) {
    const size_t colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

}  // namespace

void StorageSystem::EndOfFrame() {
    prefs_.FlushIfDirty();
    WarnWhileSavesFail();
}

void StorageSystem::WarnWhileSavesFail() {
    // Most frames: saving works, and the error text need not be copied to know it.
    const std::string error = prefs_.SaveFailing() ? prefs_.LastSaveError() : std::string();
    if (error.empty()) {
        lastWarning_.reset();
        return;
    }
    const double now = Time::realtimeSinceStartup();
    if (lastWarning_ && now - *lastWarning_ < kRepeatSeconds) return;
    lastWarning_ = now;
    Toast::Show("Your progress could not be saved (" + ReasonForPlayer(error) + ")");
}

}  // namespace wl
