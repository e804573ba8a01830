#include "ui/web/MediaResponse.h"

#include "platform/audio/MediaStore.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace qb::ui {

namespace {

std::optional<std::size_t> decimal(std::string_view text) {
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::size_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool startsWithBytesUnit(std::string_view header) {
    constexpr std::string_view unit = "bytes=";
    if (header.size() < unit.size())
        return false;
    for (std::size_t i = 0; i < unit.size(); ++i) {
        char const c = header[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != unit[i])
            return false;
    }
    return true;
}

std::optional<std::string> readPart(const std::filesystem::path& file, std::size_t offset,
                                    std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    std::string out(count, '\0');
    in.read(out.data(), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(in.gcount()) != count)
        return std::nullopt;
    return out;
}

} // namespace

RangeRequest requestedRange(std::optional<std::string_view> header, std::size_t size) {
    if (!header)
        return WholeBody{};
    if (!startsWithBytesUnit(*header))
        return RangeNotSatisfiable{};
    std::string_view const spec = header->substr(6);
    auto const dash = spec.find('-');
    if (dash == std::string_view::npos || size == 0)
        return RangeNotSatisfiable{};
    std::string_view const from = spec.substr(0, dash);
    std::string_view const to = spec.substr(dash + 1);
    if (from.empty()) {
        auto const suffix = decimal(to);
        if (!suffix || *suffix == 0)
            return RangeNotSatisfiable{};
        return ByteRange{size - std::min(*suffix, size), size - 1};
    }
    auto const first = decimal(from);
    if (!first || *first >= size)
        return RangeNotSatisfiable{};
    if (to.empty())
        return ByteRange{*first, size - 1};
    auto const last = decimal(to);
    if (!last || *last < *first)
        return RangeNotSatisfiable{};
    return ByteRange{*first, std::min(*last, size - 1)};
}

MediaReply answerMedia(MediaStore& store, std::string_view path,
                       std::optional<std::string_view> range, bool headOnly) {
    MediaReply reply;
    auto item = store.find(path);
    if (!item)
        return reply;
    std::size_t size = 0;
    if (item->bytes) {
        size = item->bytes->size();
    } else {
        std::error_code error;
        auto const fileSize = std::filesystem::file_size(item->file, error);
        if (error)
            return reply;
        size = static_cast<std::size_t>(fileSize);
    }
    reply.contentType = item->contentType;
    auto const asked = requestedRange(range, size);
    if (std::holds_alternative<RangeNotSatisfiable>(asked)) {
        reply.status = 416;
        reply.contentRange = "bytes */" + std::to_string(size);
        return reply;
    }
    ByteRange part{0, size == 0 ? 0 : size - 1};
    reply.status = 200;
    if (auto const* r = std::get_if<ByteRange>(&asked)) {
        part = *r;
        reply.status = 206;
        reply.contentRange = "bytes " + std::to_string(part.first) + "-" +
                             std::to_string(part.last) + "/" + std::to_string(size);
    }
    reply.length = size == 0 ? 0 : part.last - part.first + 1;
    if (headOnly)
        return reply;
    if (item->bytes) {
        reply.body = item->bytes->substr(part.first, reply.length);
    } else if (auto bytes = readPart(item->file, part.first, reply.length)) {
        reply.body = std::move(*bytes);
    } else {
        return MediaReply{};
    }
    return reply;
}

} // namespace qb::ui
