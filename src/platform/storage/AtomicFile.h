#pragma once
// Header-only on purpose: the stored preferences and the device identifier (a different platform
// folder) keep their files through this one write path without a link dependency between folders.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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

// A short write is retried for the rest; a write that takes nothing more (a full disk, a file
// size limit: EFBIG once SIGXFSZ is ignored) fails the whole save.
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

// A write past the file size limit (`ulimit -f`) must come back as EFBIG, a failed save, rather
// than end the process with SIGXFSZ. Set once, before the first file is created.
inline void IgnoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

}  // namespace atomic_file_detail

/// Opens a new file for the user alone (0600), never through a link and never one that is
/// already there: whatever sits at `temp` (a leftover, a link planted by someone else) is
/// removed first, and a race with another creator fails instead of sharing the file.
inline int CreatePrivateFile(const std::filesystem::path& temp, std::string& error) {
    atomic_file_detail::IgnoreFileSizeSignal();
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) error = atomic_file_detail::ErrnoText("cannot create", temp, errno);
    return fd;
}

/// Creates `dir` and its missing parents for the user alone (0700). Directories that already
/// exist keep their mode: they may be the player's own, named with --data-dir.
inline bool CreatePrivateDirectories(const std::filesystem::path& dir, std::string& error) {
    if (dir.empty()) return true;
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        error = "cannot create " + dir.string() + ": not a directory";
        return false;
    }
    if (dir.has_parent_path() && dir.parent_path() != dir && !CreatePrivateDirectories(dir.parent_path(), error))
        return false;
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return true;
    error = atomic_file_detail::ErrnoText("cannot create", dir, errno);
    return false;
}

namespace atomic_file_detail {

// Writes the whole text into `temp` and forces it to the device before anyone can rename it.
inline bool WriteDurably(const std::filesystem::path& temp, std::string_view text, std::string& error) {
    const int fd = CreatePrivateFile(temp, error);
    if (fd < 0) return false;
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
/// one, never a mix: write a sibling temp file (created afresh, 0600), sync it, rename it over,
/// sync the directory. Missing parent directories are created (0700). On failure returns false with `error` set; the
/// old file stays.
inline bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    using namespace atomic_file_detail;
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!CreatePrivateDirectories(dir, error)) return false;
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

/// Appends `text` to `file` (created for the user alone, with missing parents), never through a
/// link. On failure returns false with `error` set; a short write may have left part of it.
inline bool AppendToFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
    if (file.has_parent_path() && !CreatePrivateDirectories(file.parent_path(), error)) return false;
    atomic_file_detail::IgnoreFileSizeSignal();
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        error = atomic_file_detail::ErrnoText("cannot open", file, errno);
        return false;
    }
    const bool written = atomic_file_detail::WriteAll(fd, text);
    if (!written) error = atomic_file_detail::ErrnoText("cannot write", file, errno);
    ::close(fd);
    return written;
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
/// is not read at all; more than `maxBytes` is refused, and then `*tooLarge` (when given) is set:
/// the file could be read, its content is what is wrong.
inline std::optional<std::string> ReadFileText(const std::filesystem::path& file, std::string& error,
                                               std::size_t maxBytes = kDefaultReadLimit,
                                               FileKinds kinds = FileKinds::RegularOnly, bool* tooLarge = nullptr) {
    using atomic_file_detail::ErrnoText;
    error.clear();
    if (tooLarge) *tooLarge = false;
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
        // A regular file's size is known: one allocation of it, rather than doubling on the way,
        // which briefly holds three times the file; one already too large is not read at all.
        if (S_ISREG(info.st_mode) && info.st_size > 0) {
            const auto size = static_cast<std::size_t>(info.st_size);
            if (size > maxBytes) {
                error = "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
                if (tooLarge) *tooLarge = true;
                ::close(fd);
                return std::nullopt;
            }
            text.reserve(size);
        }
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = ErrnoText("cannot read", file, errno);
            if (n <= 0) break;
            // Counted while reading, not from the size: a file may grow while it is read.
            if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
                error = "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
                if (tooLarge) *tooLarge = true;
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
