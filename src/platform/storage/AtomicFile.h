#pragma once
// Header-only on purpose: the stored preferences and the device identifier (a different platform
// folder) keep their files through this one write path without a link dependency between folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace wl {

namespace atomic_file_detail {

inline std::string ErrnoText(const char* what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

inline bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the whole text into `temp` and forces it to the device before anyone can rename it.
inline bool WriteDurably(const std::filesystem::path& temp, std::string_view text, std::string& error) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", temp, errno);
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    error = ErrnoText("cannot write", temp, written ? errno : writeErrno);
    return false;
}

// Without this the rename itself may be lost in a power cut, bringing back the previous file.
inline bool SyncDirectory(const std::filesystem::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced) error = ErrnoText("cannot sync directory", dir, errno);
    if (fd >= 0) ::close(fd);
    return synced;
}

}  // namespace atomic_file_detail

/// Replaces `file` with `text` so that a reader (or a crash) sees either the old file or the new
/// one, never a mix: write a sibling temp file, sync it, rename it over, sync the directory.
/// Parent directories are created. On failure returns false with `error` set; the old file stays.
inline bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    using namespace atomic_file_detail;
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    if (!WriteDurably(temp, text, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = ErrnoText("cannot replace", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return SyncDirectory(dir, error);
}

/// The largest file ReadFileText reads unless told otherwise.
inline constexpr std::size_t kDefaultReadLimit = 64u << 20;

/// Which files ReadFileText reads.
enum class FileKinds {
    RegularOnly,  // a FIFO would block, /dev/zero never ends: files the game keeps or is pointed at
    Streams,      // also pipes and devices, for input a user hands over (`--script /dev/stdin`)
};

/// Reads a whole file of at most `maxBytes`. Returns nullopt when it does not exist (`error`
/// empty) or cannot be read (`error` says why): with RegularOnly a directory, a FIFO or a device
/// is not read at all; more than `maxBytes` is refused.
inline std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::string& error,
                                               std::size_t maxBytes = kDefaultReadLimit,
                                               FileKinds kinds = FileKinds::RegularOnly) {
    using atomic_file_detail::ErrnoText;
    error.clear();
    // Non-blocking so that opening a FIFO returns at once; the type check below then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR: a parent is a plain file, so the file cannot exist either.
        if (errno != ENOENT && errno != ENOTDIR) error = ErrnoText("cannot open", file, errno);
        return std::nullopt;
    }
    struct stat info {};
    std::string text;
    if (::fstat(fd, &info) != 0) {
        error = ErrnoText("cannot inspect", file, errno);
    } else if (!S_ISREG(info.st_mode) && (kinds == FileKinds::RegularOnly || S_ISDIR(info.st_mode))) {
        error = "cannot read " + file.string() + ": not a regular file";
    } else {
        // A stream is read as it comes, waiting for its writer: the user asked for this one.
        if (!S_ISREG(info.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = ErrnoText("cannot read", file, errno);
            if (n <= 0) break;
            // Counted while reading, not from the size: a file may grow while it is read.
            if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
                error = "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    return text;
}

}  // namespace wl
