#pragma once
#include "remote/RemoteData.h"

namespace wl {

/// The remote values the ad components read: the live remote settings, or the built-in
/// defaults while there are none (tests, a scene without the service objects).
inline const RemoteData& RemoteValues() {
    static const RemoteData defaults;
    return RemoteData::instance ? *RemoteData::instance : defaults;
}

}  // namespace wl
