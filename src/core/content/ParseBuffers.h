#pragma once

#include <cstddef>
#include <simdjson.h>
#include <thread>

namespace qb {

// Makes room in a document and a parser for parsing `size` bytes, and readies the memory the
// parse will write. The buffers are sized for the worst case but only their fronts are
// written, and every first touch of a 4 KB page is a fault that costs more than parsing the
// bytes it holds: so the whole 2 MB pages of each buffer are asked to be huge pages, and the
// front a document typically fills is mapped ahead in a few calls. For a large document the
// document's own buffers are mapped on a helper thread while the parser's first pass runs.
//
// Declare it after the document and the parser it prepares: it waits for its helper when it
// goes, which must be before they do.
class ParseBuffers {
public:
    ParseBuffers() = default;
    ParseBuffers(const ParseBuffers&) = delete;
    ParseBuffers& operator=(const ParseBuffers&) = delete;

    // False when the memory cannot be had.
    bool prepare(simdjson::dom::document& document, simdjson::dom::parser& parser,
                 std::size_t size);

private:
    std::jthread m_helper;
};

} // namespace qb
