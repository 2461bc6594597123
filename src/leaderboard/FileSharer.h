#pragma once
#include <string>

#include "platform/core/Engine.h"

namespace wl {

/// Shares the game's promotional text with the store link.
class FileSharer : public Component {
    WL_COMPONENT(FileSharer)
public:
    static inline Ref<FileSharer> Instance;

    FileSharer();
    void Awake() override { Instance = this; }

    void ShareScore();
    void ShareText(const std::string& Subjecttxt, const std::string& txt);
};

}  // namespace wl
