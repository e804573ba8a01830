#include "core/content/ParseBuffers.h"

#include "core/content/PageAdvice.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace qb {

namespace {

// Below this a helper thread costs more than it saves.
constexpr std::size_t kHelpedSize = std::size_t{1} << 20;

struct Buffer {
    void* data;
    std::size_t capacity;
    // What a document typically fills, measured on content documents, per byte of text:
    // strings about one byte, structure half a byte, structural indexes 0.4 bytes.
    std::size_t typicalUse;

    void ready() const {
        adviseHugePages(data, capacity);
        prefaultForWriting(data, std::min(typicalUse, capacity));
    }
};

} // namespace

bool ParseBuffers::prepare(simdjson::dom::document& document, simdjson::dom::parser& parser,
                           std::size_t size) {
    if (size == 0)
        return true;
    if (document.allocate(size) != simdjson::SUCCESS || parser.allocate(size) != simdjson::SUCCESS)
        return false;
    const Buffer tape{document.tape.get(), (size + 3) * sizeof(std::uint64_t), size / 2};
    const Buffer strings{document.string_buf.get(), 5 * size / 3 + simdjson::SIMDJSON_PADDING,
                         size};
    // The parser's implementation pointer is public for this kind of access.
    const Buffer indexes{parser.implementation->structural_indexes.get(),
                         size * sizeof(std::uint32_t), size / 5 * 2};
    // The first pass writes only the indexes; the document's buffers are written after it.
    bool helped = false;
    if (size >= kHelpedSize) {
        try {
            m_helper = std::jthread([tape, strings] {
                tape.ready();
                strings.ready();
            });
            helped = true;
        } catch (const std::system_error&) {
            // No thread to spare: the buffers are readied here instead.
        }
    }
    indexes.ready();
    if (!helped) {
        tape.ready();
        strings.ready();
    }
    return true;
}

} // namespace qb
