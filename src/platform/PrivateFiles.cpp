#include "platform/PrivateFiles.h"

#include "platform/SecureRandom.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qb {

namespace {

constexpr mode_t ownerOnlyFolder = 0700;
constexpr mode_t ownerOnlyFile = 0600;

std::string describeErrno(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Closes now and reports whether closing went well (a late write error shows here).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

std::optional<std::string> checkOwnFolder(const struct stat& info) {
    if (!S_ISDIR(info.st_mode))
        return std::string("not a folder");
    if (info.st_uid != ::geteuid())
        return std::string("owned by another user");
    return std::nullopt;
}

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string sideName() {
    std::string name = ".partial-";
    if (auto token = randomHexToken(8)) {
        name += *token;
    } else {
        name += std::to_string(::getpid());
    }
    return name;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

} // namespace

std::optional<std::string> ensureOwnFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::string("no folder");
    if (::mkdir(folder.c_str(), ownerOnlyFolder) != 0 && errno != EEXIST)
        return describeErrno(folder.string());
    // Whatever is there now, made by us or found.
    return verifyOwnFolder(folder);
}

std::optional<std::string> verifyOwnFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return std::string("no folder");
    // Looked at without following a link.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return describeErrno(folder.string());
    if (auto wrong = checkOwnFolder(info))
        return folder.string() + ": " + *wrong;
    if ((info.st_mode & 07777) != ownerOnlyFolder && ::chmod(folder.c_str(), ownerOnlyFolder) != 0)
        return describeErrno(folder.string());
    return std::nullopt;
}

std::optional<std::filesystem::path> makeUniqueFolder(const std::filesystem::path& parent,
                                                      std::string_view prefix) {
    std::string pattern = (parent / std::string(prefix)).string() + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr)
        return std::nullopt;
    return std::filesystem::path(buffer.data());
}

std::optional<std::string> replaceFilePrivately(const std::filesystem::path& folder,
                                                std::string_view name, std::string_view bytes) {
    if (!isPlainName(name))
        return std::string("not a file name");
    // Every step below works relative to this descriptor, so the folder cannot be swapped for
    // another (or for a link) between the check and the write.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir)
        return describeErrno(folder.string());
    struct stat info {};
    if (::fstat(dir.get(), &info) != 0)
        return describeErrno(folder.string());
    if (auto wrong = checkOwnFolder(info))
        return folder.string() + ": " + *wrong;

    std::string side;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        side = sideName();
        fd = ::openat(dir.get(), side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      ownerOnlyFile);
        if (fd < 0 && errno != EEXIST)
            return describeErrno(side);
    }
    if (fd < 0)
        return std::string("no free name for the side file");
    Descriptor file(fd);
    const std::string target(name);
    const bool written = ::fchmod(file.get(), ownerOnlyFile) == 0 && writeAll(file.get(), bytes) &&
                         ::fsync(file.get()) == 0 && file.close() &&
                         ::renameat(dir.get(), side.c_str(), dir.get(), target.c_str()) == 0;
    if (!written) {
        const std::string why = describeErrno(target);
        ::unlinkat(dir.get(), side.c_str(), 0);
        return why;
    }
    // The new name itself must survive a crash too.
    ::fsync(dir.get());
    return std::nullopt;
}

} // namespace qb
