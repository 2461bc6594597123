/*
 * Reads the stored identifier of a data directory, or makes a new one together with a closure that
 * stores it. A load ends in one of three ways: a valid id alone, an error alone, or a new id with
 * `keep` set. Nothing is written until `keep` runs, so a caller of LoadDeviceIdKeepingLater can
 * move the disk write to another thread, while LoadOrCreateDeviceId does it on the spot.
 */
#include "platform/system/DeviceId.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <random>

#include "platform/core/Debug.h"
#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

constexpr std::size_t kIdLength = 32;
// Far more than an identifier with white space around it; a larger file holds something else.
constexpr std::size_t kLongestFile = 4096;

// Whitespace around the digits is forgiven: a hand-edited file keeps its identity (and with it the
// player's leaderboard record).
std::string Trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    // base() of the reverse search points just past the last character that is not white space.
    // For blank text `first` is end() and `last` is begin(), so the comparison below yields an
    // empty string instead of an inverted range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

bool IsDeviceId(const std::string& text) {
    return text.size() == kIdLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string NewDeviceId() {
    std::random_device entropy;
    std::string id;
    for (int word = 0; word < 4; ++word) {
        char hex[9];
        // Padding to eight digits makes four words exactly the 32 characters IsDeviceId demands:
        // 0x1f becomes "0000001f". The ninth byte of the buffer holds the terminator.
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(entropy()));
        id += hex;
    }
    return id;
}

}  // namespace

DeviceIdLoad LoadDeviceIdKeepingLater(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectory / "device_id";
    std::string error;
    bool tooLarge = false;
    // `tooLarge` is tested before `error` because an oversized file is replaced, while other
    // errors leave the file alone. No text and no error falls through to a new identifier without
    // a warning.
    if (const auto text = ReadFileText(file, error, kLongestFile, FileKinds::RegularOnly, &tooLarge)) {
        const std::string id = Trimmed(*text);
        if (IsDeviceId(id)) return {id, "", {}};
        Debug::LogWarning("device id: " + file.string() + " does not hold an identifier; replacing it with a new one");
    } else if (tooLarge) {
        Debug::LogWarning("device id: " + error + "; replacing it with a new one");
    } else if (!error.empty()) {
        return {"", "device id: " + error + " (left as it is)", {}};
    }
    const std::string id = NewDeviceId();
    // The closure holds its own copies of the path and the id, so it can run after this call has
    // returned.
    return {id, "", [file, id] {
                std::string failure;
                try {
                    if (WriteFileAtomically(file, id, failure)) return std::string();
                } catch (const std::exception& e) {  // run on a worker: nothing may escape it
                    failure = e.what();
                }
                return "device id: cannot keep the new identifier (" + failure + "); it will change on the next run";
            }};
}

DeviceIdLoad LoadOrCreateDeviceId(const std::filesystem::path& dataDirectory) {
    DeviceIdLoad load = LoadDeviceIdKeepingLater(dataDirectory);
    if (load.keep)
        if (const std::string failure = load.keep(); !failure.empty()) Debug::LogError(failure);
    // Cleared so that the caller cannot store the id a second time; a failed write leaves the id
    // in place for this run.
    load.keep = nullptr;
    return load;
}

}  // namespace wl
