#include "app/DumpOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/storage/AtomicFile.h"

namespace wl {

namespace {

bool WriteToStandardOutput(const std::string& text, std::string& error) {
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                    std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (!ok) error = std::string("cannot write to standard output: ") + std::strerror(errno);
    return ok;
}

// Devices and FIFOs are written into as they are: replacing one would put a plain file where the
// system (or a reader waiting on the FIFO) expects the node.
bool WriteIntoNode(const std::filesystem::path& node, const std::string& text, std::string& error) {
    const int fd = ::open(node.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + node.string() + ": " + std::strerror(errno);
        return false;
    }
    const std::string line = text + "\n";
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + node.string() + ": " + std::strerror(n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        rest.remove_prefix(static_cast<size_t>(n));
    }
    if (::close(fd) != 0) {
        error = "cannot write " + node.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool WriteDump(const std::string& target, const std::string& text, std::string& error) {
    if (target == "-") return WriteToStandardOutput(text, error);
    // A symbolic link names where the dump goes: the file it points to is replaced, not the link.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::weakly_canonical(target, ec);
    const std::filesystem::path resolved = ec ? std::filesystem::path(target) : path;
    struct stat info {};
    if (::stat(resolved.c_str(), &info) == 0) {
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteIntoNode(resolved, text, error);
        if (!S_ISREG(info.st_mode)) {
            error = "cannot write " + target + ": not a regular file, a character device or a FIFO";
            return false;
        }
    }
    // As with --screenshot, a missing folder is a mistake in the command line, not one to create.
    const std::filesystem::path folder = resolved.has_parent_path() ? resolved.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        const bool missing = !std::filesystem::exists(folder, ec);
        error = "cannot write " + target + ": " +
                (missing ? "there is no folder " + folder.string() : folder.string() + " is not a folder");
        return false;
    }
    return WriteFileAtomically(resolved, text + "\n", error);
}

}  // namespace wl
