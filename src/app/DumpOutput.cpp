#include "app/DumpOutput.h"

#include <cstdio>

#include "platform/storage/AtomicFile.h"

namespace wl {

bool WriteDump(const std::string& target, const std::string& text, std::string& error) {
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return true;
    }
    return WriteFileAtomically(target, text + "\n", error);
}

}  // namespace wl
