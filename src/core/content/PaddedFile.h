#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace qb {

// The whole of a regular file, followed by `padding` readable bytes (zeros), as the JSON parser
// wants its input. A file is mapped rather than copied where the system allows: at start-up a
// copy costs more than the parse, since every page of a fresh buffer is cleared and faulted in
// before the file's bytes are written over it. A mapped file must not be cut short while it is
// in use: the program's own resource files are replaced whole by an install, never rewritten in
// place. Read-only; movable, not copyable.
class PaddedFile {
public:
    // Nothing when `path` is not a regular file or cannot be read.
    static std::optional<PaddedFile> open(const std::string& path, std::size_t padding);

    PaddedFile(PaddedFile&& other) noexcept;
    PaddedFile& operator=(PaddedFile&& other) noexcept;
    PaddedFile(const PaddedFile&) = delete;
    PaddedFile& operator=(const PaddedFile&) = delete;
    ~PaddedFile();

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    PaddedFile() = default;
    static std::optional<PaddedFile> map(int fd, std::size_t size, std::size_t padding);
    static std::optional<PaddedFile> read(int fd, std::size_t size, std::size_t padding);
    void release();

    const char* m_data = nullptr;
    std::size_t m_size = 0;
    // Exactly one of these holds the bytes: a mapping of this length, or a heap copy.
    std::size_t m_mappedLength = 0;
    std::unique_ptr<char[]> m_copy;
};

} // namespace qb
