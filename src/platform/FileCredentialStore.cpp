#include "platform/FileCredentialStore.h"

#include "platform/PercentEncoding.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

bool makeDirectories(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::is_directory(dir, error))
        return true;
    if (dir.has_parent_path() && dir.parent_path() != dir && !makeDirectories(dir.parent_path()))
        return false;
    return ::mkdir(dir.c_str(), S_IRWXU) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileCredentialStore::FileCredentialStore(std::filesystem::path file) : m_file(std::move(file)) {
}

bool FileCredentialStore::exists() const {
    std::error_code error;
    return std::filesystem::exists(m_file, error);
}

std::optional<std::string> FileCredentialStore::distrust() const {
    struct stat info {};
    if (::lstat(m_file.c_str(), &info) != 0)
        return std::nullopt;
    std::string const refused = ": sign-in secrets are neither read from it nor written to it, "
                                "so signing in will not last; remove it";
    if (!S_ISREG(info.st_mode))
        return m_file.string() + " is not a plain file (a link or a folder)" + refused;
    if (info.st_uid != ::geteuid())
        return m_file.string() + " belongs to another user (uid " + std::to_string(info.st_uid) +
               ")" + refused;
    return std::nullopt;
}

std::optional<std::map<std::string, std::string>> FileCredentialStore::load() const {
    std::map<std::string, std::string> entries;
    int fd = ::open(m_file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(entries) : std::nullopt;

    struct stat info {};
    // Someone else's file, or not a plain file, is not trusted with our secrets.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return std::nullopt;
    }
    if ((info.st_mode & 0777) != ownerOnly)
        ::fchmod(fd, ownerOnly);

    std::string data;
    char buffer[4096];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);

    // One entry a line: the percent-encoded key, "=", the percent-encoded value.
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos)
            end = data.size();
        std::string_view line(data.data() + start, end - start);
        size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            entries[percentDecode(line.substr(0, equals))] = percentDecode(line.substr(equals + 1));
        start = end + 1;
    }
    return entries;
}

bool FileCredentialStore::save(const std::map<std::string, std::string>& entries) const {
    if (m_file.has_parent_path() && !makeDirectories(m_file.parent_path()))
        return false;
    std::string data;
    for (const auto& [key, value] : entries)
        data += percentEncode(key) + "=" + percentEncode(value) + "\n";

    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = m_file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ownerOnly);
    if (fd < 0)
        return false;
    bool written = ::fchmod(fd, ownerOnly) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), m_file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> FileCredentialStore::read(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto entries = load();
    if (!entries)
        return std::nullopt;
    auto found = entries->find(key);
    if (found == entries->end())
        return std::nullopt;
    return found->second;
}

bool FileCredentialStore::write(const std::string& key, const std::string& value) {
    std::lock_guard lock(m_mutex);
    auto entries = load();
    if (!entries)
        return false;
    (*entries)[key] = value;
    return save(*entries);
}

bool FileCredentialStore::remove(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto entries = load();
    if (!entries)
        return false;
    if (!entries->erase(key))
        return true;
    return save(*entries);
}

} // namespace qb
