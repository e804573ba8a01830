#include "core/content/PaddedFile.h"

#include "core/content/PageAdvice.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qb {

namespace {

std::size_t roundUpToPages(std::size_t bytes, std::size_t pageSize) {
    return (bytes + pageSize - 1) / pageSize * pageSize;
}

} // namespace

std::optional<PaddedFile> PaddedFile::open(const std::string& path, std::size_t padding) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<PaddedFile> file;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const auto size = static_cast<std::size_t>(info.st_size);
        file = map(fd, size, padding);
        if (!file)
            file = read(fd, size, padding);
    }
    ::close(fd);
    return file;
}

// The padding must not fall past the file's last page, where a mapping of the file ends in a
// fault. So an anonymous zero region long enough for bytes and padding is reserved first and
// the file mapped over its front: the padding lies in the rest of the file's last page (which
// the system fills with zeros) or in the anonymous pages after it.
std::optional<PaddedFile> PaddedFile::map(int fd, std::size_t size, std::size_t padding) {
    if (size == 0)
        return std::nullopt;
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t length = roundUpToPages(size + padding, pageSize);
    void* region =
        ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED)
        return std::nullopt;
    void* mapped =
        ::mmap(region, roundUpToPages(size, pageSize), PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0);
    if (mapped == MAP_FAILED) {
        ::munmap(region, length);
        return std::nullopt;
    }
    // The parser reads every page: they are mapped in a few calls rather than a fault each.
    prefaultForReading(region, size);
    PaddedFile file;
    file.m_data = static_cast<const char*>(region);
    file.m_size = size;
    file.m_mappedLength = length;
    return file;
}

// A file that shrinks while being read is read as far as it goes.
std::optional<PaddedFile> PaddedFile::read(int fd, std::size_t size, std::size_t padding) {
    auto bytes = std::make_unique_for_overwrite<char[]>(size + padding);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, bytes.get() + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    std::memset(bytes.get() + got, 0, padding);
    PaddedFile file;
    file.m_data = bytes.get();
    file.m_size = got;
    file.m_copy = std::move(bytes);
    return file;
}

PaddedFile::PaddedFile(PaddedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_mappedLength(std::exchange(other.m_mappedLength, 0)), m_copy(std::move(other.m_copy)) {
}

PaddedFile& PaddedFile::operator=(PaddedFile&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mappedLength = std::exchange(other.m_mappedLength, 0);
        m_copy = std::move(other.m_copy);
    }
    return *this;
}

PaddedFile::~PaddedFile() {
    release();
}

void PaddedFile::release() {
    if (m_mappedLength != 0)
        ::munmap(const_cast<char*>(m_data), m_mappedLength);
    m_mappedLength = 0;
    m_copy.reset();
    m_data = nullptr;
    m_size = 0;
}

} // namespace qb
