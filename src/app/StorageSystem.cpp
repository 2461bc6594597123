#include "app/StorageSystem.h"

#include "platform/storage/PrefsStore.h"

namespace wl {

void StorageSystem::EndOfFrame() { prefs_.FlushIfDirty(); }

}  // namespace wl
