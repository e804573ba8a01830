#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Media the page may fetch (synthesised speech, cached recordings), each at a path of its own
// that cannot be guessed, kept until its owner removes it or the store needs the room: past
// its bounds the entries used longest ago go first. Safe from any thread.
class MediaStore {
public:
    struct Limits {
        std::size_t bytes = 64u << 20; // held in memory; files count nothing
        std::size_t entries = 256;
    };
    struct Item {
        std::string contentType;
        std::shared_ptr<const std::string> bytes; // or, when null, the file
        std::filesystem::path file;
    };

    static constexpr std::string_view pathPrefix = "/media/";

    MediaStore() : MediaStore(Limits{}) {}
    explicit MediaStore(Limits limits);

    // The path the page fetches the media at; nothing when the bytes alone exceed the bound,
    // the content type is not a plain one ("audio/wav"), or no secure random number could be
    // had.
    std::optional<std::string> add(std::string contentType,
                                   std::shared_ptr<const std::string> bytes);
    // A file served as it is on disk when fetched.
    std::optional<std::string> addFile(std::string contentType, std::filesystem::path file);
    void remove(std::string_view path);

    // The media at a path, which becomes the one used last; nothing for a path never given or
    // gone.
    std::optional<Item> find(std::string_view path);

    std::size_t bytesHeld() const;
    std::size_t size() const;

private:
    std::optional<std::string> insert(Item item);
    void evictFor(std::size_t incoming);

    Limits m_limits;
    mutable std::mutex m_mutex;
    // Least recently used first.
    std::list<std::string> m_order;
    struct Entry {
        Item item;
        std::list<std::string>::iterator position;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
    std::size_t m_bytes = 0;
};

// Whether a content type is plain enough to send as it is: lower-case letters, digits and
// "/+-.", as in "audio/wav".
bool isPlainContentType(std::string_view type);

} // namespace qb
