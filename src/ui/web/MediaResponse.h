#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qb {
class MediaStore;
}

namespace qb::ui {

// Bytes first to last of a body, both included.
struct ByteRange {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const ByteRange&) const = default;
};
struct WholeBody {
    bool operator==(const WholeBody&) const = default;
};
struct RangeNotSatisfiable {
    bool operator==(const RangeNotSatisfiable&) const = default;
};
using RangeRequest = std::variant<WholeBody, ByteRange, RangeNotSatisfiable>;

// What a Range header asks of a body of `size` bytes: no header, the whole body; one byte
// range ("bytes=0-99", "bytes=100-", "bytes=-500") that overlaps the body, that part (cut to
// the body); anything else, malformed or outside the body, cannot be satisfied.
RangeRequest requestedRange(std::optional<std::string_view> header, std::size_t size);

// The answer to a request for media of the window's store: 200 with the whole media, 206 with
// the range asked for, 416 for a range that cannot be satisfied, 404 for a path the store does
// not hold (never given, dropped, or a file gone).
struct MediaReply {
    int status = 404;
    std::string contentType;
    std::string body;         // empty for HEAD
    std::size_t length = 0;   // what Content-Length says
    std::string contentRange; // for 206 and 416
};
MediaReply answerMedia(MediaStore& store, std::string_view path,
                       std::optional<std::string_view> range, bool headOnly);

} // namespace qb::ui
