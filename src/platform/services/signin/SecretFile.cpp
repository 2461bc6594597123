/*
 * Keeps a secret in a private file and replaces it in one step. Write fills a temporary file
 * beside the target, syncs it and renames it into place, so a failure before the rename leaves the
 * old secret alone. Read opens first and then checks the open descriptor, so the file it judges is
 * the file it reads.
 */
#include "platform/services/signin/SecretFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/AtomicFile.h"

namespace wl::SecretFile {

namespace {

constexpr off_t kLongest = 16 * 1024;

std::string ErrnoText(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write() may take fewer bytes than offered, so the loop resumes at `done`; an interrupted
        // call is repeated.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool Write(const std::filesystem::path& file, const std::string& secret, std::string& error) {
    if (!CreatePrivateDirectories(file.parent_path(), error)) return false;
    std::filesystem::path temp = file;
    temp += ".tmp";
    const int fd = CreatePrivateFile(temp, error);
    if (fd < 0) return false;
    // The mode of open() is narrowed by the umask only; fchmod makes sure of 0600 whatever it is.
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, secret) && ::fsync(fd) == 0;
    if (!written) error = ErrnoText("cannot write", temp);
    // close() can still report a failed write. An earlier error keeps its own text.
    if (::close(fd) != 0 && written) error = ErrnoText("cannot write", temp);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        // The text is built before unlink(), which could change errno.
        error = ErrnoText("cannot replace", file);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> Read(const std::filesystem::path& file, std::string& error) {
    error.clear();
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps a FIFO
    // put there from hanging the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // A missing file just means no secret: nullopt with an empty error, so RunSilent asks for
        // a sign-in without logging a warning.
        if (errno != ENOENT && errno != ENOTDIR) error = ErrnoText("cannot open", file);
        return std::nullopt;
    }
    struct stat info {};
    std::string secret;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLongest) {
        error = file.string() + " is not a small regular file";
    } else if ((info.st_mode & 077) != 0) {
        error = file.string() + " can be read by other users";
    } else {
        secret.resize(static_cast<size_t>(info.st_size));
        const ssize_t n = ::read(fd, secret.data(), secret.size());
        if (n != static_cast<ssize_t>(secret.size())) error = ErrnoText("cannot read", file);
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    return secret;
}

bool Remove(const std::filesystem::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

}  // namespace wl::SecretFile
